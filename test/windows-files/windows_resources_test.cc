// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

// What Windows shows in Properties > Details, and what it reads from the manifest, read back out of
// a built program with wrestool (icoutils): every version must be the project's own. Each Windows
// build's program is a test of its own, which names it in its environment (TEMPPATH_WINDOWS_EXE).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "run_program.h"

namespace {

// One block of a VS_VERSIONINFO resource: a header of three 16-bit numbers, a zero-terminated
// UTF-16LE key, then the value and the child blocks, each aligned to 32 bits.
struct Block {
  std::u16string key;
  uint16_t type = 0;  // 1: the value is text; 0: it is binary
  std::string value;  // the value's bytes
  std::string children;
};

uint16_t U16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint32_t U32(const std::string& bytes, size_t at) {
  return U16(bytes, at) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

size_t Aligned(size_t at) {
  return (at + 3) / 4 * 4;
}

// Reads the block at the start of `bytes`; false when it doesn't fit.
bool ReadBlock(const std::string& bytes, Block& block, size_t& length) {
  if (bytes.size() < 6) return false;
  length = U16(bytes, 0);
  const size_t value_length = U16(bytes, 2);
  block.type = U16(bytes, 4);
  if (length < 6 || length > bytes.size()) return false;
  size_t at = 6;
  block.key.clear();
  for (; at + 1 < length && U16(bytes, at) != 0; at += 2) block.key.push_back(U16(bytes, at));
  at = Aligned(at + 2);
  // A text value's length counts 16-bit units, a binary one's counts bytes.
  const size_t value_bytes = block.type == 1 ? 2 * value_length : value_length;
  if (at + value_bytes > length) return false;
  block.value = bytes.substr(at, value_bytes);
  at = Aligned(at + value_bytes);
  block.children = at < length ? bytes.substr(at, length - at) : "";
  return true;
}

struct VersionInfo {
  bool read = false;
  uint32_t signature = 0;
  uint32_t file_ms = 0, file_ls = 0, product_ms = 0, product_ls = 0;
  std::map<std::u16string, std::u16string> strings;
};

std::u16string Text(const std::string& value) {
  std::u16string text;
  for (size_t at = 0; at + 1 < value.size() && U16(value, at) != 0; at += 2) {
    text.push_back(U16(value, at));
  }
  return text;
}

// Calls `visit` on each block that stands one after another in `bytes`, each aligned to 32 bits.
template <typename Visit>
void ForEachBlock(std::string bytes, Visit visit) {
  Block block;
  size_t length = 0;
  while (ReadBlock(bytes, block, length)) {
    visit(block);
    bytes.erase(0, std::min(Aligned(length), bytes.size()));
  }
}

VersionInfo ParseVersionInfo(const std::string& bytes) {
  VersionInfo info;
  Block root;
  size_t length = 0;
  if (!ReadBlock(bytes, root, length) || root.key != u"VS_VERSION_INFO" || root.value.size() < 24) {
    return info;
  }
  info.read = true;
  info.signature = U32(root.value, 0);
  info.file_ms = U32(root.value, 8);
  info.file_ls = U32(root.value, 12);
  info.product_ms = U32(root.value, 16);
  info.product_ls = U32(root.value, 20);
  // Every string of every table under StringFileInfo.
  ForEachBlock(root.children, [&](const Block& child) {
    if (child.key != u"StringFileInfo") return;
    ForEachBlock(child.children, [&](const Block& table) {
      ForEachBlock(table.children,
                   [&](const Block& entry) { info.strings[entry.key] = Text(entry.value); });
    });
  });
  return info;
}

std::string Resource(const std::string& exe, const char* type) {
  const ProgramResult result =
      RunProgram({{"wrestool", "-x", "--raw", std::string("--type=") + type, exe}, {}});
  EXPECT_TRUE(result.exited && result.status == 0) << "wrestool: " << result.error;
  return result.output;
}

std::u16string U16String(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

void CheckResources(const std::string& exe) {
  if (access(exe.c_str(), R_OK) != 0) GTEST_SKIP() << "no Windows build at " << exe;
  if (RunProgram({{"wrestool", "--version"}, {}}).status != 0) {
    GTEST_SKIP() << "no wrestool (package icoutils, which tools/test installs)";
  }

  const VersionInfo info = ParseVersionInfo(Resource(exe, "16"));
  ASSERT_TRUE(info.read) << "no version information in " << exe;
  EXPECT_EQ(info.signature, 0xFEEF04BDu);
  const uint32_t ms = TEMPPATH_VERSION_MAJOR << 16 | TEMPPATH_VERSION_MINOR;
  const uint32_t ls = TEMPPATH_VERSION_PATCH << 16;
  EXPECT_EQ(info.file_ms, ms);
  EXPECT_EQ(info.file_ls, ls);
  EXPECT_EQ(info.product_ms, ms);
  EXPECT_EQ(info.product_ls, ls);
  const std::map<std::u16string, std::u16string> expected = {
      {u"CompanyName", U16String(TEMPPATH_AUTHORS)},
      {u"FileDescription", U16String(TEMPPATH_DESCRIPTION)},
      {u"FileVersion", U16String(TEMPPATH_VERSION)},
      {u"InternalName", u"temppath"},
      {u"LegalCopyright", U16String(TEMPPATH_COPYRIGHT)},
      {u"OriginalFilename", u"temppath.exe"},
      {u"ProductName", u"temppath"},
      {u"ProductVersion", U16String(TEMPPATH_VERSION)},
  };
  EXPECT_EQ(info.strings, expected);

  const std::string manifest = Resource(exe, "24");
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
  for (const char* windows : {"e2011457-1546-43c5-a5fe-008deee3d3f0",     // Vista
                              "35138b9a-5d96-4fbd-8e2d-a2440225f93a",     // 7
                              "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",     // 8
                              "1f676c76-80e1-4239-95bb-83d0f6d0da78",     // 8.1
                              "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"}) {  // 10 and 11
    EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"{") + windows + "}\"/>"),
              std::string::npos)
        << windows;
  }
}

TEST(WindowsResourcesTest, VersionAndManifest) {
  const char* exe = getenv("TEMPPATH_WINDOWS_EXE");
  ASSERT_NE(exe, nullptr) << "TEMPPATH_WINDOWS_EXE names the program that this test reads";
  CheckResources(exe);
}

}  // namespace
