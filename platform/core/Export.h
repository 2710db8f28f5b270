#pragma once
// Symbols of the shared libraries are hidden unless marked.
#define TK_EXPORT __attribute__((visibility("default")))
