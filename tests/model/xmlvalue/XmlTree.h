#pragma once
// A tree of the xml layer for one test, freed at the end.

#include "platform/xml/xml.h"

#include <gtest/gtest.h>

#include <string>

namespace tk::test {

class Tree
{
public:
    Tree() : handle_(xml_create()) {}
    explicit Tree(XmlTree handle) : handle_(handle) {}
    ~Tree()
    {
        if (handle_ != 0)
            xml_free(handle_);
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    XmlTree get() const { return handle_; }
    operator XmlTree() const { return handle_; }

    // The tree printed and parsed back, as a label file stores it.
    Tree reloaded() const
    {
        std::string text;
        const int length = xml_print(handle_, text);
        EXPECT_GT(length, 0);
        return Tree(xml_load_buf(text.data(), text.size()));
    }

private:
    XmlTree handle_;
};

} // namespace tk::test
