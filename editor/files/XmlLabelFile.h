#pragma once
// The XML label file (ZRX; a template in this form, ZTX, is only opened).
//
//   offset 0     "zrx"
//   offset 3     page width of the first label, mm truncated toward zero, i32
//   offset 7     page height of the first label, the same form
//   offset 11    resolution of the first label, dots per inch, i32
//   offset 15    zero bytes up to the header size, 400
//   offset 400   "JPEG", n, n bytes of the preview as JPEG
//   then         "XDAR", m, m bytes: the XML text compressed by Lzma_Compress
//   then         per label view in order: "ABCD", the number of database
//                connections (i32) and the connection records
//
// The XML text holds label L (from 1) under "<Label><LabelL>": its page group
// and its components, numbered from 1 without gaps over the components the
// form holds (RFID components are not written), each with its data sources,
// numbered likewise (keyboard sources and copied sources are not written).
//
// The reader checks the magic, every block's length against the bytes left
// and the compressed text's announced size against a cap, and reads the
// whole file into plain data before anything is applied. A label without
// its database section has no connections.

#include "editor/files/LabelFileData.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tk::files {

inline constexpr std::size_t kXmlHeaderSize = 400;
// The largest XML text a label file may unpack to. Two views of 10,000
// components with three sources each print to about 170 MB.
inline constexpr std::uint64_t kMaxXmlTextBytes = 256u * 1024 * 1024;

// The texts the work area shows for the XML form.
inline constexpr char kNoLabelToSaveMessage[] = "还没有创建任何标签，不能保存!";
inline constexpr char kSaveFailedMessage[] = "保存失败!";

// The XML text of the labels (the tree as xml_print gives it, without its
// terminator); false when the tree could not be made or printed.
bool BuildXmlLabelText(const LabelFileData& file, std::string& text, FileError* error = nullptr);

// The whole file. False, `out` empty, with "还没有创建任何标签，不能保存!" when
// there is no label view and "保存失败!" when the text cannot be built or
// compressed within three times its length.
bool EncodeXmlLabelFile(const LabelFileData& file, std::vector<std::uint8_t>& out,
                        FileError* error = nullptr);

// What one file's labels may make at most, counted over all its labels
// before any of them is made. A few bytes of text make a node, and a node a
// record of kilobytes (a data source takes its 10,300-byte record and its
// typed record), so a small file could otherwise ask for gigabytes. The
// limits lie above the largest labels the program makes: two views of 10,000
// components with three sources each open (about 6 million tags, 60,000
// sources, 1.05 GB of records).
struct XmlReadBudget
{
    std::size_t components = kMaxLabelViews * kMaxComponentsPerView;
    std::size_t sources = 4 * kMaxLabelViews * kMaxComponentsPerView;
    // The attribute records, data-source records and typed records together.
    std::size_t bytes = std::size_t(3) << 29; // 1.5 GiB
    // Tags ("<") in the text, counted before it is parsed, so that the parsed
    // tree itself stays within some hundreds of megabytes.
    std::size_t markup = 800 * kMaxLabelViews * kMaxComponentsPerView;
};

struct XmlDecodeOptions
{
    // The attribute record a new component of the kind starts with, before
    // the rows found in the file are read over it; zeros when not given.
    std::function<std::vector<std::uint8_t>(ComponentKind)> attributeDefaults;
    XmlReadBudget budget;
};

// Reads the labels of an XML text into views (as many labels as it holds,
// at most kMaxLabelViews; a further label sets extraLabelsDropped). A text
// whose labels ask for more than the budget is refused before any of it is
// made.
bool ReadXmlLabelText(std::string_view text, LabelFileData& out, const XmlDecodeOptions& options,
                      FileError* error = nullptr);

// A whole file; false, `out` unchanged, when anything does not fit.
bool DecodeXmlLabelFile(std::span<const std::uint8_t> bytes, LabelFileData& out,
                        const XmlDecodeOptions& options = {}, FileError* error = nullptr);

} // namespace tk::files
