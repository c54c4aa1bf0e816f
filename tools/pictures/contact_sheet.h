#pragma once
// Contact sheets of the drawn pictures, for looking them over: every
// picture on a grey bench (white shows as the bench: it is transparent) with
// its file name under it.

#include <QImage>
#include <QString>
#include <filesystem>
#include <vector>

#include "tools/pictures/generator.h"

namespace pictures {

QImage contact_sheet(const std::vector<const DrawnFile*>& files, const QString& title, int width = 1500);

// Writes <stem>.png (picture set 1), <stem>-white.png (picture set 0),
// <stem>-fixed.png (balance, fixed pictures and textures),
// <stem>-filled.png (vessels holding liquid the way the lab draws them) and
// <stem>-bench.png, <stem>-bench-white.png (apparatus put together).
void write_contact_sheets(const std::vector<DrawnFile>& files, const std::filesystem::path& stem);

}  // namespace pictures
