#include "model/TagPath.h"

#include "platform/core/Numbers.h"

#include <cstring>

bool ExpandTagPath(std::string& path, int a, int b, int c, std::size_t limit)
{
    std::string result = path;
    const std::size_t star = result.find('*');
    if (star != std::string::npos)
        result.replace(star, 1, kTagRootPath);
    // Each index goes to the first "?" left; the root path and decimal texts
    // hold no "?", so the markers are taken in template order.
    for (const int index : {a, b, c}) {
        const std::size_t mark = result.find('?');
        if (mark == std::string::npos)
            break;
        result.replace(mark, 1, tk::FormatInt(index));
    }
    if (result.size() > limit)
        return false;
    path = std::move(result);
    return true;
}

bool ExpandTagPath(char* path, std::size_t size, int a, int b, int c)
{
    if (path == nullptr || size == 0)
        return false;
    const std::size_t length = strnlen(path, size);
    if (length == size)
        return false; // not terminated within its buffer
    std::string text(path, length);
    if (!ExpandTagPath(text, a, b, c, size - 1))
        return false;
    std::memcpy(path, text.c_str(), text.size() + 1);
    return true;
}
