// SPDX-FileCopyrightText: 2026 the temppath authors
//
// SPDX-License-Identifier: MIT

/* The floor for temppath on Linux: the same report, byte for byte, written by hand in plain C with
 * write(2) and nothing else. It decodes TMPDIR (or /tmp) as UTF-8 once, encodes it back once, and
 * writes each line as one piece. bench/startup.sh measures temppath against it. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void put(const void *bytes, size_t count) {
  const char *at = bytes;
  while (count > 0) {
    ssize_t written = write(1, at, count);
    if (written <= 0) return;
    at += written;
    count -= (size_t)written;
  }
}

static char *decimal(size_t value, char *end) {
  do {
    *--end = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  return end;
}

/* One code point from UTF-8, or U+FFFD for the maximal subpart of an ill-formed sequence. */
static uint32_t decode(const unsigned char *s, size_t size, size_t *used) {
  unsigned char b = s[0];
  int length;
  uint32_t cp;
  unsigned char low = 0x80, high = 0xBF;
  *used = 1;
  if (b < 0x80) return b;
  if (b < 0xC2 || b > 0xF4) return 0xFFFD;
  if (b < 0xE0) { length = 2; cp = b & 0x1F; }
  else if (b < 0xF0) {
    length = 3; cp = b & 0x0F;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else {
    length = 4; cp = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  }
  for (int i = 1; i < length; ++i) {
    if ((size_t)i >= size) return 0xFFFD;
    unsigned char c = s[i];
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
    *used = (size_t)i + 1;
  }
  return cp;
}

int main(void) {
  const char *dir = getenv("TMPDIR");
  if (dir == NULL || *dir == '\0') dir = "/tmp";
  size_t size = strlen(dir);
  int slash = dir[size - 1] != '/';

  /* At most one unit per byte, plus the slash and the terminator. */
  uint16_t *units = malloc((size + 2) * sizeof *units);
  /* At most three UTF-8 bytes per unit, plus the terminator and the extra zero. */
  char *utf8 = malloc(3 * (size + 1) + 2);
  if (units == NULL || utf8 == NULL) return 0;

  size_t n = 0;
  for (size_t at = 0, used; at < size; at += used) {
    uint32_t cp = decode((const unsigned char *)dir + at, size - at, &used);
    if (cp < 0x10000) {
      units[n++] = (uint16_t)cp;
    } else {
      units[n++] = (uint16_t)(0xD800 + ((cp - 0x10000) >> 10));
      units[n++] = (uint16_t)(0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
  }
  if (slash) units[n++] = '/';
  units[n] = 0;

  /* Valid UTF-16 by construction, so encoding needs no checks for unpaired surrogates. */
  size_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00u);
      utf8[m++] = (char)(0xF0 | (cp >> 18));
      utf8[m++] = (char)(0x80 | ((cp >> 12) & 0x3F));
      utf8[m++] = (char)(0x80 | ((cp >> 6) & 0x3F));
      utf8[m++] = (char)(0x80 | (cp & 0x3F));
    } else if (cp >= 0x800) {
      utf8[m++] = (char)(0xE0 | (cp >> 12));
      utf8[m++] = (char)(0x80 | ((cp >> 6) & 0x3F));
      utf8[m++] = (char)(0x80 | (cp & 0x3F));
    } else if (cp >= 0x80) {
      utf8[m++] = (char)(0xC0 | (cp >> 6));
      utf8[m++] = (char)(0x80 | (cp & 0x3F));
    } else {
      utf8[m++] = (char)cp;
    }
  }
  utf8[m] = 0;
  utf8[m + 1] = 0;

  char digits[24], *end = digits + sizeof digits;
  put("Temp Path Length: ", 18);
  char *first = decimal(n + 1, end);
  put(first, (size_t)(end - first));
  put("\r\nRaw temp path is: ", 20);
  /* The units, their terminator and one extra zero byte: x86 is little-endian already. */
  put(units, 2 * (n + 1));
  put("\0\r\nWide String Length: ", 23);
  first = decimal(m + 1, end);
  put(first, (size_t)(end - first));
  put("\r\nConverted temp path is: ", 26);
  put(utf8, m + 2);
  put("\r\n", 2);
  free(units);
  free(utf8);
  return 0;
}
