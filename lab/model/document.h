#pragma once
// The lab document: text lines, one value per line, version line first.
// Positions are stored divided by the zoom; the reader scales them back with
// the zoom it reads (a version-1 document, without zoom, takes the zoom of
// the lab it is read into).

#include <cstddef>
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
// Longest texts a document's fields hold, in bytes as stored (GBK). Library
// names (substances, equations) take kMaxLibraryNameBytes.
constexpr std::size_t kMaxNameBytes = 255;       // names, captions, bindings, variable texts, fonts
constexpr std::size_t kMaxPathBytes = 4095;      // a picture object's file and the other object texts
constexpr std::size_t kMaxConditionBytes = 199;  // an equation's condition
constexpr std::size_t kMaxTextLineBytes = 999;   // one line of an annotation, a label or a program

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
// An object whose kind is none of the apparatus kinds: it is kept (and
// written back) but has no picture and takes part in nothing.
struct UnknownKind {
  std::size_t line;  // 1-based line of the kind
  int kind;
};

// A name an object or a tube had in the file that an earlier one of its
// table already had, and the new name it was given.
struct RenamedDuplicate {
  std::string stored;
  std::string given;
};

platform::Status read_lab_document(const platform::LineList& lines, const ReagentLibrary& allyp,
                                   Lab& into, std::vector<std::string>* unknown = nullptr,
                                   std::vector<UnknownKind>* unknown_kinds = nullptr,
                                   std::vector<RenamedDuplicate>* renamed = nullptr);

}  // namespace lab
