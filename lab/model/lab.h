#pragma once
// The lab: every table of the bench, the libraries, the undo list and the
// lab's state (zoom, picture set, run state, selection). Programs own one;
// tests make as many as they like. Members are public and keep the names
// the rest of the lab code uses (allrq, alldg, allzhushi, ...).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lab/model/annotation.h"
#include "lab/model/equation_library.h"
#include "lab/model/fun_graph.h"
#include "lab/model/kinds.h"
#include "lab/model/lab_host.h"
#include "lab/model/picture.h"
#include "lab/model/reagent_library.h"
#include "lab/model/rongqi.h"
#include "lab/model/tube.h"
#include "lab/model/undo_redo.h"
#include "lab/model/variables.h"
#include "platform/line_list.h"
#include "platform/result.h"
#include "platform/services.h"

namespace lab {

class TBuble;    // bubble and burning particles of one object (lab/engine)
class TDeposit;  // precipitate grains of one object (lab/engine)

class Lab {
 public:
  Lab();
  ~Lab();
  Lab(const Lab&) = delete;
  Lab& operator=(const Lab&) = delete;
  Lab(Lab&&) noexcept;
  Lab& operator=(Lab&&) noexcept;

  // ---- Seams -------------------------------------------------------------
  platform::Services services;  // messages show the lab's notices (none when null)
  LabHost* host;                // never null; a no-op host by default
  void set_host(LabHost* h);    // null restores the no-op host
  // Shows a warning (every lab message is an error or a refusal) through
  // services.messages (nothing when it is null).
  void notice(std::string_view text);

  // ---- Objects and tubes (dense tables) ------------------------------------
  std::vector<RONGQI> allrq;  // count = rq_count(), at most 100
  int rq_serial = 0;          // next object serial; never decreased by a delete
  std::vector<DAOGUAN> alldg; // at most 100
  int dg_serial = 0;          // next tube serial
  int rq_count() const { return static_cast<int>(allrq.size()); }
  int dg_count() const { return static_cast<int>(alldg.size()); }

  // ---- Slot tables (dense: the first slot with in_use 0 ends the list) ----
  std::array<ZHU_SHI_S, kAnnotationSlots> allzhushi;
  std::array<BUTTON, kButtonSlots> allbutton;
  std::array<FUN_GRAPH, kCurveSlots> allgraph;
  // Live entries: the index of the first free slot, at most the usable
  // slots (100 annotations, 100 buttons, 8 curve objects).
  int zhu_shi_s_count() const;
  int button_count() const;
  int fun_graph_count() const;

  // ---- Run tables -------------------------------------------------------
  std::vector<T_RONGQI_FCS> allrqfcs;  // kept equation lists during Stop, at most 100
  std::vector<BIG_DG> allbigdg;        // gas paths, at most 100
  std::array<std::shared_ptr<TBuble>, kMaxObjects> allbuble;      // by object index
  std::array<std::shared_ptr<TDeposit>, kMaxObjects> alldeposit;  // by object index

  // ---- Variables and event programs ----------------------------------------
  VariableTable allbl;
  ProgramTable allcx;
  AssignmentLine zx;

  // ---- Pictures ---------------------------------------------------------
  std::array<std::unique_ptr<LabPicture>, kBitmapSlots> allbitmap;
  int picture_width(int slot) const;   // 0 for an empty or invalid slot
  int picture_height(int slot) const;
  void free_picture(int slot);
  // Composed picture of object i (slot 220+i): its unzoomed extent.
  int rq_width(int i) const { return picture_width(kComposedSlot + i); }
  int rq_height(int i) const { return picture_height(kComposedSlot + i); }

  // ---- Libraries --------------------------------------------------------
  ReagentLibrary allyp;
  EquationLibrary allfcs;
  YpRef water_entry;  // "H2O(液体)", null when the library lacks it

  // ---- View, run and editing state -------------------------------------------
  double zoom = 1.0;            // 1.0 .. 2.0 in steps of 0.1
  int tietu_mode = 1;           // picture set: 1 shaded (res), 0 black-and-white (res\white)
  std::filesystem::path app_path;  // data folder
  std::filesystem::path bmp_path;  // picture folder of the picture set
  int ground_color = 0xFFFFFF;  // bench background
  int run_state = kStopped;     // RUN_STATE
  double lab_time = 0;          // experiment time, s
  double step_dt = 0;           // length of the last step, s
  std::int64_t step_clock = 0;  // process clock at the last step, ms
  int value_digits = 3;         // significant digits of values shown in texts
  std::array<int, 4> select_band{};  // rubber band x1, y1, x2, y2
  int sel_type = 0;    // kind of the selected object (0 none)
  int sel_index = 0;   // its table index
  int adjust_key = 0;  // grabbed part of the selected object
  int copy_type = 0;   // kind held by the copy buffer
  int tool_type = 0;   // armed tool and its size
  int tool_size = 0;
  int dragging = 0;    // 1 between mouse-down and mouse-up of a drag
  int tube_pending = 0;  // 1 while the last tube segment waits for its second click
  std::array<unsigned char, kMoveMarkSlots> move_mark{};
  RONGQI copy_rq;      // the apparatus copy buffer (bitmap slots 420..423)

  // ---- Document ---------------------------------------------------------
  platform::LineList document_lines;  // the lab document in memory
  std::string file_name;              // current document's path; empty: never saved
  // While open_file reads a document from disk: its path, for what is found
  // beside it (picture objects) before the caller makes it `file_name`.
  std::string opening_file_name;
  undo_redo undo_list;
  // Substance names of the last document read that the library lacks (kept
  // as placeholder entries).
  std::vector<std::string> unknown_reagents;

  // ---- Records and tables ---------------------------------------------------
  // Defaults of object n (an existing entry) and its four pictures freed.
  void init_rq(int n);
  // The lab reset: every object, tube, annotation, button, curve, variable
  // and program; run state, time, selection, tools and a pending tube
  // segment. Keeps zoom, picture set, background, libraries, undo list,
  // document lines and file name.
  void new_all_data(int unused = 0);
  int find_rq(std::string_view name) const;  // first exact match or -1
  int find_dg(std::string_view name) const;
  int find_yp_in_rq(int i, std::string_view full_name) const;  // -1 for a bad i
  void compact_zhu_shi_s();
  void compact_button();

  // New object at the end of allrq with its defaults, rq_id 1, the name
  // "容器" + serial (serial + 1), and kind, size and centre; its index, or
  // -1 with a notice when 100 objects exist.
  int create_rq(int kind, int size, int x, int y);
  // Appends a copy of an object record (paste, tools); -1 with a notice when
  // full. Name and serial are the caller's.
  int append_rq(const RONGQI& rq);
  // New tube segment "导管" + serial with dg_id 1 and the fresh mark; its
  // index, or -1 with a notice when 100 segments exist.
  int create_dg(int x1, int y1, int x2, int y2, int variant);
  // Deletes object i: later objects, their particles and their four
  // pictures move down by one; the bindings of its substances' variables
  // are the caller's. An index out of range does nothing.
  void remove_rq(int i);
  void remove_dg(int i);
  // The first free slot of a table marked in use, or -1 with the table's
  // notice when its usable slots are taken.
  int add_zhu_shi_s();
  int add_button();  // also appends the button's empty program
  int add_fun_graph();

  // Replaces a variable name in every curve binding (an empty new name
  // gives "数值0") and, with objects_flag 1, in every substance binding.
  void rename_bl_in_fun_graph(std::string_view old_name, std::string_view new_name, int objects_flag);

  // ---- Libraries --------------------------------------------------------
  int find_yp(std::string_view full_name) const { return allyp.find_yp(full_name); }
  // Load a library file (path as given). A file that cannot be read leaves
  // the library as it was (notice, error). Skipped records are listed in one
  // notice. After the reagent library, every vessel, the copy buffer and
  // the water entry are re-bound by full name.
  platform::Status load_allyp(const std::filesystem::path& path);
  platform::Status load_allfcs(const std::filesystem::path& path);
  // Both libraries from the data folder: "\res\allyp.txt" and
  // "\res\allfcs.txt" under app_path (the start-up sequence).
  platform::Status load_libraries();
  // Re-resolves every substance handle and the water entry by full name.
  void rebind_reagents();
  // Sets water_entry; a missing entry is reported once per lab.
  void set_water_entry();

  // Picture set: tietu_mode and bmp_path (app_path/res or app_path/res/white).
  void set_picture_set(int mode);

  // ---- Document ---------------------------------------------------------
  // Writes the lab into document_lines; with to_disk 1 also saves them
  // (GBK, CR LF, atomically) to `name`. A failed save shows a notice.
  platform::Status save_file(const std::string& name, int to_disk);
  // With from_disk 1 loads `name` into document_lines first; then reads the
  // lab from document_lines. The document is read into a scratch lab: on
  // any fault (version, count above a limit, early end, a number that does
  // not convert) a notice names the line and this lab stays exactly as it
  // was; on success the lab is reset and takes the document's tables, every
  // object is marked moving, and the host builds pictures and particles.
  platform::Status open_file(const std::string& name, int from_disk);
  // Snapshot after an edit: nothing unless stopped; else save_file("", 0),
  // push a copy onto the undo list, tell the host (undo as possible, no redo).
  void save_to_list();
  // Undo and redo: read the older or newer snapshot, prepar, tell the host.
  platform::Status apply_undo();
  platform::Status apply_redo();
  // Opens a document in the folder of the current one: stops a run, reads
  // it (the file name changes only when the read succeeds), prepar. Without
  // a current document: "请先保存当前的实验。".
  platform::Status OpenFile_By_Name(const std::string& name);

 private:
  // Takes the tables a document stores from a lab that has just read one.
  void adopt_document(Lab&& scratch);
  bool water_missing_reported_ = false;
};

}  // namespace lab
