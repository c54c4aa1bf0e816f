#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>

#include "platform/line_list.h"
#include "platform/zip/zip_archive.h"
#include "platform/zip/zip_writer.h"

namespace platform::zip {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path;
  explicit TempFolder(const std::string& tag)
      : path(fs::temp_directory_path() / ("corvane-zip-" + tag + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
};

std::string slurp(const fs::path& p) {
  auto bytes = read_file_bytes(p);
  return bytes ? *bytes : std::string("<unreadable>");
}

// Every file under `folder`, relative, sorted.
std::vector<std::string> listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(e.path(), folder).generic_string() + (e.is_directory() ? "/" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

// The bytes an archive closed into a kept buffer source holds; frees both.
std::string take_bytes(zip_source_t* buffer, zip_error_t& error) {
  zip_stat_t st;
  zip_source_stat(buffer, &st);
  zip_source_open(buffer);
  std::string bytes(st.size, '\0');
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// An archive with names libzip stores as given, and optionally one entry
// with a symbolic-link mode.
std::string crafted_archive(const std::vector<std::string>& names, const std::string& symlink_name = "") {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  static const char kBytes[] = "payload";
  auto add = [&](const std::string& name) {
    zip_source_t* s = zip_source_buffer(za, kBytes, sizeof kBytes - 1, 0);
    return zip_file_add(za, name.c_str(), s, ZIP_FL_ENC_UTF_8);
  };
  for (const auto& n : names) EXPECT_GE(add(n), 0) << n;
  if (!symlink_name.empty()) {
    zip_int64_t i = add(symlink_name);
    zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  EXPECT_EQ(zip_close(za), 0);
  return take_bytes(buffer, error);
}

const std::vector<ZipInput> kFiles = {
    {"res/allyp.txt", std::string("H2O(液体)\r\n\0binary\xff", 21)},
    {"res/balance/b_weight_5.bmp", std::string(5000, 'B')},
    {"res/空.txt", ""},
};

TEST(Zip, WrittenArchivesReadBackAndUnpackByteIdentical) {
  auto bytes = zip_bytes(kFiles);
  ASSERT_TRUE(bytes) << bytes.error();
  auto again = zip_bytes(kFiles);
  ASSERT_TRUE(again);
  EXPECT_EQ(*bytes, *again) << "the same files give the same archive";

  auto archive = ZipArchive::open_bytes(*bytes);
  ASSERT_TRUE(archive) << archive.error();
  ASSERT_EQ(archive->entries().size(), kFiles.size());
  EXPECT_TRUE(archive->unpack_refusal().empty());
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    EXPECT_EQ(archive->entries()[i].name, kFiles[i].name);
    EXPECT_EQ(archive->entries()[i].size, kFiles[i].bytes.size());
    auto read = archive->read(kFiles[i].name);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, kFiles[i].bytes);
  }

  TempFolder dir("unpack");
  ASSERT_TRUE(write_zip(dir.path / "res.obj", kFiles));
  fs::create_directories(dir.path / "out" / "res");
  std::ofstream(dir.path / "out" / "res" / "allyp.txt") << "an older library, replaced";
  ASSERT_TRUE(unpack_file(dir.path / "res.obj", dir.path / "out"));
  for (const auto& f : kFiles) EXPECT_EQ(slurp(dir.path / "out" / fs::u8path(f.name)), f.bytes) << f.name;
  EXPECT_EQ(listing(dir.path / "out"),
            (std::vector<std::string>{"res/", "res/allyp.txt", "res/balance/", "res/balance/b_weight_5.bmp",
                                      "res/空.txt"}));
}

TEST(Zip, EntryNamesThatLeaveTheFolderAreUnsafe) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {
      {"res/allyp.txt", true}, {"res\\white\\a.bmp", true}, {"./res/a", true},   {"a..b/c", true},
      {"res/", true},          {"", false},                 {"/etc/x", false},   {"\\etc\\x", false},
      {"../x", false},         {"res/../../x", false},      {"res\\..\\x", false}, {"..", false},
      {"C:x", false},          {"c:\\x", false},            {"./", false},       {"res/..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(safe_entry_name(c.name), c.safe) << c.name;
}

TEST(Zip, AnArchiveWithAnUnsafeEntryWritesNothing) {
  const std::vector<std::vector<std::string>> archives = {
      {"res/a.txt", "../x"},
      {"res/a.txt", "/etc/x"},
      {"res/a.txt", "res/../../x"},
      {"res/a.txt", "C:/x"},
  };
  for (const auto& names : archives) {
    TempFolder dir("unsafe");
    auto archive = ZipArchive::open_bytes(crafted_archive(names));
    ASSERT_TRUE(archive) << archive.error();
    EXPECT_FALSE(archive->unpack_refusal().empty()) << names.back();
    EXPECT_FALSE(unpack(*archive, dir.path / "data")) << names.back();
    EXPECT_FALSE(fs::exists(dir.path / "data" / "res")) << names.back();
    EXPECT_FALSE(fs::exists(dir.path / "x")) << names.back();
  }
  TempFolder dir("link");
  auto linked = ZipArchive::open_bytes(crafted_archive({"res/a.txt"}, "res/link"));
  ASSERT_TRUE(linked);
  EXPECT_TRUE(linked->entries()[1].symlink);
  EXPECT_FALSE(unpack(*linked, dir.path / "data"));
  EXPECT_FALSE(fs::exists(dir.path / "data" / "res"));
}

TEST(Zip, SymbolicLinksInTheFolderAreNeverFollowed) {
  TempFolder dir("links");
  const fs::path outside = dir.path / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "keep.txt") << "outside";
  const fs::path data = dir.path / "data";
  fs::create_directories(data);

  // A file that is a link is replaced by the unpacked file.
  fs::create_symlink(outside / "keep.txt", data / "a.txt");
  auto flat = ZipArchive::open_bytes(crafted_archive({"a.txt"}));
  ASSERT_TRUE(flat);
  EXPECT_TRUE(unpack(*flat, data));
  EXPECT_FALSE(fs::is_symlink(data / "a.txt"));
  EXPECT_EQ(slurp(data / "a.txt"), "payload");
  EXPECT_EQ(slurp(outside / "keep.txt"), "outside");

  // A folder that is a link is refused.
  fs::create_directory_symlink(outside, data / "res");
  auto nested = ZipArchive::open_bytes(crafted_archive({"res/keep.txt"}));
  ASSERT_TRUE(nested);
  EXPECT_FALSE(unpack(*nested, data));
  EXPECT_EQ(slurp(outside / "keep.txt"), "outside");
}

TEST(Zip, DamagedArchivesAreErrors) {
  auto good = zip_bytes(kFiles);
  ASSERT_TRUE(good);
  EXPECT_FALSE(ZipArchive::open_bytes(""));
  EXPECT_FALSE(ZipArchive::open_bytes("not a zip archive at all"));
  EXPECT_FALSE(ZipArchive::open_bytes(good->substr(0, good->size() / 2)));
  EXPECT_FALSE(ZipArchive::open_file("/nonexistent/res.obj"));
  TempFolder empty("empty");
  std::ofstream(empty.path / "res.obj").close();
  EXPECT_FALSE(ZipArchive::open_file(empty.path / "res.obj"));

  // Flipped bytes inside the compressed data: the archive opens, the entry
  // does not read, and nothing is unpacked in its place.
  std::string damaged = *good;
  const std::size_t at = damaged.find("b_weight_5.bmp") + 40;
  for (std::size_t k = at; k < at + 8; ++k) damaged[k] = static_cast<char>(damaged[k] ^ 0x5A);
  auto archive = ZipArchive::open_bytes(damaged);
  if (archive) {
    EXPECT_FALSE(archive->read("res/balance/b_weight_5.bmp"));
    TempFolder dir("damaged");
    EXPECT_FALSE(unpack(*archive, dir.path));
    EXPECT_FALSE(fs::exists(dir.path / "res" / "balance" / "b_weight_5.bmp"));
    EXPECT_FALSE(fs::exists(dir.path / "res")) << "the good entry before it is not written either";
  }
}

// The archive with its stored size of `name` (local and central headers)
// set to `size`.
std::string with_stored_size(std::string bytes, const std::string& name, std::uint32_t size) {
  auto put32 = [&bytes](std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
  };
  for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
    if (at >= 30 && bytes.compare(at - 30, 4, "PK\3\4") == 0) put32(at - 30 + 22, size);
    if (at >= 46 && bytes.compare(at - 46, 4, "PK\1\2") == 0) put32(at - 46 + 24, size);
  }
  return bytes;
}

// An archive of `count` one-byte files, stored without compression (quick
// to make however many there are).
std::string many_files(std::uint64_t count) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::string name = "res/" + std::to_string(k) + ".bmp";
    const zip_int64_t i = zip_file_add(za, name.c_str(), zip_source_buffer(za, "x", 1, 0), 0);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
  }
  EXPECT_EQ(zip_close(za), 0);
  return take_bytes(buffer, error);
}

// Archives that would fill the disk or the memory are refused from what
// they say, or stopped at what they say, before anything is written.
TEST(Zip, ArchiveBombsAreRefusedAndWriteNothing) {
  const std::vector<ZipInput> huge = {{"res/a.bmp", "a"}, {"res/zeros.bmp", std::string(1000, '\0')}};
  const std::vector<ZipInput> longer = {{"res/a.bmp", "a"}, {"res/long.bmp", std::string(100000, 'L')}};
  struct Case {
    const char* what;
    std::string archive;
    const char* reason;
  };
  const Case cases[] = {
      {"more entries than any picture set", many_files(kMaxEntries + 1), "太多"},
      {"more bytes than any picture set",
       with_stored_size(*zip_bytes(huge), "res/zeros.bmp", static_cast<std::uint32_t>(kMaxUnpackedBytes)), "太大"},
      {"an entry longer than it says", with_stored_size(*zip_bytes(longer), "res/long.bmp", 10), "损坏"},
  };
  for (const Case& c : cases) {
    TempFolder dir("bomb");
    (void)write_file_atomic(dir.path / "res.obj", c.archive);
    fs::create_directories(dir.path / "data");
    std::ofstream(dir.path / "data" / "chem_data.tmp") << "document";
    Status unpacked = unpack_file(dir.path / "res.obj", dir.path / "data");
    ASSERT_FALSE(unpacked) << c.what;
    EXPECT_NE(unpacked.error().find(c.reason), std::string::npos) << c.what << ": " << unpacked.error();
    EXPECT_EQ(listing(dir.path / "data"), std::vector<std::string>{"chem_data.tmp"}) << c.what;
  }
  // At the limits, still unpacked.
  TempFolder dir("limits");
  ASSERT_TRUE(write_file_atomic(dir.path / "res.obj", many_files(kMaxEntries)));
  EXPECT_TRUE(unpack_file(dir.path / "res.obj", dir.path / "data"));
  EXPECT_EQ(listing(dir.path / "data" / "res").size(), kMaxEntries);
}

}  // namespace
}  // namespace platform::zip
