#pragma once
// Tag path templates of the XML label file. A template is a text of bracketed
// tag names that may hold the root marker "*" and up to three index markers
// "?": "*<Label><Label?><Component><Component?>".

#include <cstddef>
#include <string>

// Room of an expanded tag path, terminator included.
inline constexpr std::size_t kTagPathSize = 2048;

// The root path that "*" stands for.
inline constexpr const char* kTagRootPath = "<Tarvo><Kestrove>";

// Expands the template in place: the first "*" becomes "<Tarvo><Kestrove>";
// then the first "?" becomes the decimal text of a, the next "?" that of b,
// the next that of c. Each marker is replaced at most once; a template with
// fewer markers ignores the remaining indexes, one without markers stays as
// it is. An expansion longer than `limit` bytes (kTagPathSize - 1 unless
// told) is refused: the template is left unchanged and the result is false,
// so a too-long path never reaches the tree half-cut.
bool ExpandTagPath(std::string& path, int a = 0, int b = 0, int c = 0,
                   std::size_t limit = kTagPathSize - 1);

// The same on a terminated text in a buffer of `size` bytes: refused (false,
// buffer unchanged) when the expansion would not fit in size - 1 bytes.
bool ExpandTagPath(char* path, std::size_t size, int a = 0, int b = 0, int c = 0);
