/*
 * Checks the two picture archives stored under the data folder's "res" against the unpacked tree
 * the lab editor reads. archive_contents loads a whole archive into a map from entry name to
 * bytes. files_the_lab_reads sweeps the picture plans over many vessel settings to build the
 * expected map from name to source file. The tests then check three things: each archive matches
 * its picture set byte for byte, the two sets differ only where the set decides, and one unpacked
 * archive lets the lab load its libraries.
 */
#include "tools/archives/picture_archives.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>

#include "lab/model/lab.h"
#include "lab/model/rongqi_slots.h"
#include "lab/render/picture_tables.h"
#include "platform/folders.h"
#include "platform/line_list.h"
#include "platform/zip/zip_archive.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
const fs::path kData = CORVANE_DATA_DIR;

// Maps each entry name to its bytes. A failed open is recorded as a test failure and returns an
// empty map, so every later lookup then reports the name as missing. The archive must also report
// no unpack refusal.
std::map<std::string, std::string> archive_contents(std::string_view file) {
  auto archive = platform::zip::ZipArchive::open_file(kData / "res" / file);
  EXPECT_TRUE(archive) << archive.error();
  std::map<std::string, std::string> contents;
  if (!archive) return contents;
  EXPECT_TRUE(archive->unpack_refusal().empty());
  for (std::size_t i = 0; i < archive->entries().size(); ++i) {
    auto bytes = archive->read(i);
    EXPECT_TRUE(bytes) << archive->entries()[i].name;
    if (bytes) contents[archive->entries()[i].name] = *bytes;
  }
  return contents;
}

// Every file the picture tables can ask for, as "res/..." names of the
// unpacked tree, with the file the editor reads for it under picture set
// `set` (the data folder or the set's own folder).
std::map<std::string, fs::path> files_the_lab_reads(int set) {
  std::map<std::string, fs::path> files;
  // Set 1, compared below with the shaded archive, reads set pictures straight from "res". Any
  // other set number reads them from "res/white".
  const fs::path set_folder = set == 1 ? kData / "res" : kData / "res" / "white";
  auto add = [&](const lab::SlotPlan& slot) {
    // A slot drawn without a file contributes no name.
    if (slot.fill != lab::SlotFill::file) return;
    const std::string rel = platform::to_slash_path(slot.file);
    // Data-folder files keep their relative path as the key. Set-folder files are keyed under
    // "res/" but read from the set's folder, so both archives store them under the same name.
    if (slot.folder == lab::PictureFolder::data) {
      files[rel] = kData / rel;
    } else {
      files["res/" + rel] = set_folder / rel;
    }
  };
  // The sweep covers 300 kinds × 14 sizes × 3 states × 3 stoppers × 2 papers, which is 75,600
  // plans. The map keeps each repeated file name once.
  const int sizes[] = {0, 1, 2, 3, 4, 45, 50, 97, 100, 150, 200, 250, 500, 1000};
  for (int kind = 100; kind < 400; ++kind)
    for (int size : sizes)
      for (int state = 0; state <= 2; ++state)
        for (int stopper = 0; stopper <= 2; ++stopper)
          for (int paper = 0; paper <= 1; ++paper) {
            lab::RONGQI rq;
            rq.kind = kind;
            rq.size = size;
            rq.state = state;
            rq[lab::VesselSlots::stopper] = stopper;
            rq[lab::VesselSlots::filter_paper] = paper;
            for (const auto& slot : lab::picture_plan(rq).slots) add(slot);
          }
  for (std::string_view fixed : data_folder_files()) files["res/" + std::string(fixed)] = kData / "res" / fixed;
  return files;
}

TEST(PictureArchives, EachSetHoldsWhatTheEditorReadsForIt) {
  const std::pair<int, std::string_view> archives[] = {{0, kLineDrawingArchive}, {1, kShadedArchive}};
  for (const auto& [set, file] : archives) {
    const auto contents = archive_contents(file);
    std::size_t checked = 0;
    for (const auto& [name, source] : files_the_lab_reads(set)) {
      std::error_code ec;
      // A file some plan names but the unpacked tree lacks is not required. It must then also be
      // absent from the archive.
      if (!fs::is_regular_file(source, ec)) {
        EXPECT_FALSE(contents.count(name)) << file << " holds " << name << ", which the editor lacks";
        continue;
      }
      auto it = contents.find(name);
      // ASSERT ends the whole test at the first missing name, so the byte comparison below never
      // dereferences end().
      ASSERT_NE(it, contents.end()) << file << " lacks " << name;
      EXPECT_EQ(it->second, *platform::read_file_bytes(source)) << file << ": " << name;
      ++checked;
    }
    // Guards against a sweep or tree that quietly matched almost nothing.
    EXPECT_GT(checked, 100u) << file;
    // The balance folder goes along whole, and nothing but "res" is stored.
    for (const auto& entry : fs::directory_iterator(kData / "res" / "balance"))
      EXPECT_TRUE(contents.count("res/balance/" + entry.path().filename().string())) << entry.path();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    for (const auto& [name, bytes] : contents) EXPECT_EQ(name.rfind("res/", 0), 0u) << name;
  }
}

TEST(PictureArchives, TheSetsDifferOnlyInTheirApparatusPictures) {
  const auto lines = archive_contents(kLineDrawingArchive);
  const auto shaded = archive_contents(kShadedArchive);
  EXPECT_EQ(lines.at("res/sg0.bmp"), *platform::read_file_bytes(kData / "res" / "white" / "sg0.bmp"));
  EXPECT_EQ(shaded.at("res/sg0.bmp"), *platform::read_file_bytes(kData / "res" / "sg0.bmp"));
  EXPECT_NE(lines.at("res/sg0.bmp"), shaded.at("res/sg0.bmp"));
  for (std::string_view fixed : data_folder_files())
    EXPECT_EQ(lines.at("res/" + std::string(fixed)), shaded.at("res/" + std::string(fixed))) << fixed;
}

TEST(PictureArchives, UnpackedArchiveServesTheLabStart) {
  // The folder name carries the process id, so concurrent runs use different folders. It is
  // removed first in case an earlier run left it behind.
  const fs::path folder = fs::temp_directory_path() / ("corvane-archive-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  ASSERT_TRUE(platform::zip::unpack_file(kData / "res" / kLineDrawingArchive, folder));
  lab::Lab lab;
  lab.app_path = folder;
  EXPECT_TRUE(lab.load_libraries());
  EXPECT_GT(lab.allyp.count(), 100);
  EXPECT_NE(lab.water_entry, nullptr);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tools
