#pragma once
// The lab document: text lines, one value per line, version line first.
// Positions are stored divided by the zoom; the reader scales them back with
// the zoom it reads (a version-1 document, without zoom, takes the zoom of
// the lab it is read into).

#include <string>
#include <string_view>
#include <vector>

#include "lab/model/reagent_library.h"
#include "platform/line_list.h"
#include "platform/result.h"

namespace lab {

class Lab;

inline constexpr std::string_view kDocumentVersionLine = "Quenvarolistex Tovask V3.0";

// Stored positions (canvas positions divided by the zoom) lie within this
// bound; the writer clamps to it and the reader refuses what lies beyond.
constexpr int kMaxStoredPosition = 1000000;
// The zoom a document may hold.
constexpr double kMinDocumentZoom = 1.0;
constexpr double kMaxDocumentZoom = 2.0;

// The version a version line stands for (1, 2, 3), or 0.
int document_version(std::string_view line0);

// The lab as document lines (always version 3).
platform::LineList write_lab_document(const Lab& lab);

// Reads document lines into `into`, a freshly constructed lab whose zoom is
// the current one. The error names the line (1-based) and what is wrong; a
// bad version line gives exactly "不能打开这个版本的文件。". Substance
// names the library lacks become shared placeholder entries and are listed
// in `unknown` (when given).
platform::Status read_lab_document(const platform::LineList& lines, const ReagentLibrary& allyp,
                                   Lab& into, std::vector<std::string>* unknown = nullptr);

}  // namespace lab
