#include "platform/xml/xml.h"

#include "platform/core/HandleTable.h"
#include "platform/xml/XmlNodeHandles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// Element and attribute names are kept in the tree exactly as the callers give
// them, for example "Ai>" of the tag "<Ai>>". Such names are not XML names, so
// the printed text carries them encoded, and loading decodes them:
//   - a byte outside [A-Za-z0-9_.-], a digit, "." or "-" at the start of a
//     name, and a "_" followed by "x" are written as "_xHH_", HH being the
//     byte's two upper-case hex digits ("Ai>" is printed "Ai_x3E_");
//   - on loading, every "_xHH_" becomes that byte again; any other text is
//     taken as it stands.
// Every name the program uses ("Kestrove", "PageSizeWidth", "Datasource1")
// prints as itself.
//
// Value texts are element text; attribute values are attributes. Both are
// written with XML escapes and read back byte for byte (line ends included:
// the parser is told not to normalise them). A value cannot hold a zero byte:
// it ends there.

namespace {

constexpr std::uintmax_t kMaxFileSize = 64u << 20;

// A parent whose children are looked up by name is scanned while it has few
// of them; past this many an index of its children by name is made, so that
// finding each of many siblings costs the same.
constexpr std::size_t kScanLimit = 16;

constexpr unsigned kParseFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

struct Tree
{
    pugi::xml_document doc;
    std::string file;       // the file xml_init opened, empty for none
    bool moveAside = false; // the file there is damaged: keep it before replacing it
    bool noSave = false;    // something that is not a regular file is there
    tk::xml::NodeHandles nodes;
    // The first child element of each name, for parents with many children
    // (see childElement). The names are views of the elements' own names,
    // which are never changed once the tree is in use.
    std::unordered_map<const void*, std::unordered_map<std::string_view, pugi::xml_node>>
        childIndex;
    // The elements of the path used last (see walkPath).
    std::vector<std::string> chainNames;
    std::vector<pugi::xml_node> chainNodes;
};

// The lock and the table live until the process ends, never destroyed, so a
// tree freed from another object's destructor at exit still finds them.
std::mutex& lock()
{
    static auto* m = new std::mutex;
    return *m;
}

tk::HandleTable<std::unique_ptr<Tree>>& trees()
{
    static auto* t = new tk::HandleTable<std::unique_ptr<Tree>>;
    return *t;
}

Tree* findTree(XmlTree h)
{
    auto* p = trees().find(h);
    return p ? p->get() : nullptr;
}

XmlTree addTree(std::unique_ptr<Tree> tree)
{
    return trees().insert(std::move(tree));
}

// --- names -------------------------------------------------------------------

bool isAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

std::string encodeName(std::string_view raw)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        bool plain = isAsciiLetter(c) || c == '_';
        if (i > 0)
            plain = plain || isAsciiDigit(c) || c == '.' || c == '-';
        if (c == '_' && i + 1 < raw.size() && raw[i + 1] == 'x')
            plain = false;
        if (plain) {
            out.push_back(char(c));
        } else {
            out += "_x";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
            out.push_back('_');
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string decodeName(std::string_view coded)
{
    std::string out;
    out.reserve(coded.size());
    for (std::size_t i = 0; i < coded.size(); ++i) {
        if (coded[i] == '_' && i + 4 < coded.size() && coded[i + 1] == 'x' && coded[i + 4] == '_') {
            const int hi = hexValue(coded[i + 2]);
            const int lo = hexValue(coded[i + 3]);
            if (hi >= 0 && lo >= 0) {
                const char byte = static_cast<char>(hi * 16 + lo);
                // A zero byte cannot be part of a name: keep the text.
                if (byte != '\0') {
                    out.push_back(byte);
                    i += 4;
                    continue;
                }
            }
        }
        out.push_back(coded[i]);
    }
    return out;
}

// Applies f to every element and attribute name of the document, without
// recursion. False, with the names partly changed, when an element lies
// deeper than kXmlMaxDepth (a loaded text may nest that deeply; a tree in use
// never does).
template <class F> bool renameAll(pugi::xml_document& doc, F f)
{
    std::vector<std::pair<pugi::xml_node, std::size_t>> stack;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        stack.emplace_back(n, 1);
    while (!stack.empty()) {
        auto [n, depth] = stack.back();
        stack.pop_back();
        if (n.type() != pugi::node_element)
            continue;
        if (depth > kXmlMaxDepth)
            return false;
        n.set_name(f(n.name()).c_str());
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            a.set_name(f(a.name()).c_str());
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
            stack.emplace_back(c, depth + 1);
    }
    return true;
}

// --- paths -------------------------------------------------------------------

// The first child element of that name. A parent with more than kScanLimit
// children gets an index of them on its first lookup past that many, kept up
// to date as elements are added (elements are never removed or renamed), so
// finding every one of n siblings costs O(n) in all, not O(n^2).
pugi::xml_node childElement(Tree& tree, pugi::xml_node parent, std::string_view name)
{
    const auto indexed = tree.childIndex.find(parent.internal_object());
    if (indexed != tree.childIndex.end()) {
        const auto it = indexed->second.find(name);
        return it == indexed->second.end() ? pugi::xml_node() : it->second;
    }
    std::size_t seen = 0;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (name == std::string_view(c.name()))
            return c;
        if (++seen == kScanLimit) {
            auto& index = tree.childIndex[parent.internal_object()];
            for (pugi::xml_node e = parent.first_child(); e; e = e.next_sibling())
                if (e.type() == pugi::node_element)
                    index.emplace(std::string_view(e.name()), e);
            const auto it = index.find(name);
            return it == index.end() ? pugi::xml_node() : it->second;
        }
    }
    return {};
}

// Records a new child element in its parent's index, when it has one.
void addedChild(Tree& tree, pugi::xml_node parent, pugi::xml_node child)
{
    const auto indexed = tree.childIndex.find(parent.internal_object());
    if (indexed != tree.childIndex.end())
        indexed->second.emplace(std::string_view(child.name()), child);
}

// Walks the path from the document, making the missing elements when asked.
// Writers and readers address one group after the other, so the elements of
// the last path are kept and a path sharing its start is walked only from
// where it differs: without this every value of the last of a thousand
// components would be found by passing all the others. Elements are never
// removed and the first of equal names stays the first, so what is kept stays
// right for the life of the tree.
pugi::xml_node walkPath(Tree& tree, std::string_view path, bool create)
{
    if (path.size() < 3 || path.front() != '<' || path.back() != '>' ||
        path.find('\0') != std::string_view::npos)
        return {};
    const std::string_view inner = path.substr(1, path.size() - 2);
    // A name between two "><" (or at either end) would be empty: nothing is
    // made for a path that names nothing.
    if (inner.starts_with("><") || inner.ends_with("><") ||
        inner.find("><><") != std::string_view::npos)
        return {};
    // Nor for a path of more names than a tree may nest.
    std::size_t names = 1;
    for (std::size_t at = inner.find("><"); at != std::string_view::npos;
         at = inner.find("><", at + 2))
        if (++names > kXmlMaxDepth)
            return {};

    // The names are compared in place; only those past the kept part of the
    // chain are copied.
    std::string_view rest = inner;
    bool done = false;
    auto next = [&](std::string_view& name) {
        if (done)
            return false;
        const std::size_t cut = rest.find("><");
        name = rest.substr(0, cut);
        if (cut == std::string_view::npos)
            done = true;
        else
            rest.remove_prefix(cut + 2);
        return true;
    };

    std::string_view name;
    std::size_t same = 0;
    bool pending = false;
    while (next(name)) {
        if (same < tree.chainNames.size() && name == tree.chainNames[same]) {
            ++same;
            continue;
        }
        pending = true;
        break;
    }
    tree.chainNames.resize(same);
    tree.chainNodes.resize(same);
    pugi::xml_node n = same > 0 ? tree.chainNodes[same - 1] : pugi::xml_node(tree.doc);
    for (; pending; pending = next(name)) {
        pugi::xml_node c = childElement(tree, n, name);
        if (!c) {
            if (!create)
                return {};
            c = n.append_child(pugi::node_element);
            if (!c || !c.set_name(std::string(name).c_str()))
                return {};
            addedChild(tree, n, c);
        }
        tree.chainNames.emplace_back(name);
        tree.chainNodes.push_back(c);
        n = c;
    }
    return n;
}

pugi::xml_node findPath(Tree& tree, std::string_view path)
{
    return walkPath(tree, path, false);
}

// --- buffers -----------------------------------------------------------------

int copyOut(std::string_view text, char* buf, std::size_t size)
{
    if (buf == nullptr || size == 0)
        return -1;
    const std::size_t n = std::min(text.size(), size - 1);
    if (n > 0)
        std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<int>(std::min<std::size_t>(n, 0x7FFFFFFF));
}

// --- printing and files ------------------------------------------------------

struct StringWriter : pugi::xml_writer
{
    std::string* out;
    explicit StringWriter(std::string* o) : out(o) {}
    void write(const void* data, size_t size) override
    {
        out->append(static_cast<const char*>(data), size);
    }
};

bool printTree(const Tree& tree, std::string& text)
{
    pugi::xml_document copy;
    copy.reset(tree.doc);
    renameAll(copy, encodeName);
    text.clear();
    StringWriter writer(&text);
    copy.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return !text.empty();
}

// Whitespace beside other children is layout, whether it stands as itself or
// as character references ("&#10;"): the parser drops the first kind, and
// dropping the second too makes a loaded tree print to a text that loads back
// to the same tree. A blank text that is an element's only child is its value.
// A text that a NUL reference ("&#0;") ends before its first character is no
// text: it would print as none.
void dropLayoutWhitespace(pugi::xml_document& doc)
{
    const auto blank = [](const char* v) { return v[std::strspn(v, " \t\r\n")] == '\0'; };
    std::vector<pugi::xml_node> stack{doc};
    while (!stack.empty()) {
        pugi::xml_node n = stack.back();
        stack.pop_back();
        const bool alone = n.first_child() && !n.first_child().next_sibling();
        for (pugi::xml_node c = n.first_child(); c;) {
            const pugi::xml_node next = c.next_sibling();
            if (c.type() == pugi::node_element)
                stack.push_back(c);
            else if (c.type() == pugi::node_pcdata && (!*c.value() || (!alone && blank(c.value()))))
                n.remove_child(c);
            c = next;
        }
    }
}

bool parseInto(pugi::xml_document& doc, const char* text, std::size_t length)
{
    while (length > 0 && text[length - 1] == '\0')
        --length;
    if (length == 0)
        return false;
    const pugi::xml_parse_result r = doc.load_buffer(text, length, kParseFlags);
    if (!r || !doc.document_element())
        return false;
    // A text nesting deeper than any tree we make is refused.
    if (!renameAll(doc, decodeName)) {
        doc.reset();
        return false;
    }
    dropLayoutWhitespace(doc);
    return true;
}

// A free name beside `file` for keeping a damaged file.
std::string backupName(const std::string& file)
{
    for (int i = 0; i < 10; ++i) {
        std::string name = file + ".damaged";
        if (i > 0)
            name += "." + std::to_string(i);
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT)
            return name;
    }
    return {};
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Writes the tree beside its file and renames it over the file, so the old
// file stays whole until the new one is complete.
bool saveTree(Tree& tree)
{
    if (tree.file.empty() || tree.noSave)
        return false;
    std::string text;
    if (!printTree(tree, text))
        return false;

    // A symbolic link stays a link: its target is replaced.
    std::error_code ec;
    std::string target = tree.file;
    if (std::filesystem::is_symlink(target, ec)) {
        const auto resolved = std::filesystem::canonical(target, ec);
        if (ec)
            return false;
        target = resolved.string();
    }

    mode_t mode = 0644;
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return false;
        mode = st.st_mode & 07777;
    }

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && tree.moveAside && exists) {
        // The damaged file is kept under its own name, never overwritten.
        const std::string keep = backupName(target);
        ok = !keep.empty() && ::rename(target.c_str(), keep.c_str()) == 0;
    }
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    tree.moveAside = false;
    const std::string dir = std::filesystem::path(target).parent_path().string();
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

pugi::xml_node findNode(XmlTree t, XmlNode n)
{
    Tree* tree = findTree(t);
    if (!tree)
        return {};
    return tree->nodes.find(n);
}

// Under the lock: the element at `path` of a tree, made when `create`; null
// for an unknown tree or a path that leads nowhere.
pugi::xml_node pathNode(XmlTree t, std::string_view path, bool create)
{
    Tree* tree = findTree(t);
    if (!tree)
        return {};
    return walkPath(*tree, path, create);
}

} // namespace

XmlTree xml_create()
{
    std::lock_guard<std::mutex> g(lock());
    return addTree(std::make_unique<Tree>());
}

XmlTree xml_init(const std::string& path, XmlInitStatus* status)
{
    auto tree = std::make_unique<Tree>();
    tree->file = path;
    XmlInitStatus result = XmlInitStatus::Loaded;

    struct stat st;
    if (path.empty() || path.find('\0') != std::string::npos) {
        tree->noSave = true;
        result = XmlInitStatus::Damaged;
    } else if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        result = err == ENOENT ? XmlInitStatus::Missing : XmlInitStatus::Damaged;
        // A path that cannot even be looked at is not written to either.
        if (err != ENOENT)
            tree->noSave = true;
    } else if (!S_ISREG(st.st_mode)) {
        // Never opened (a FIFO would block) and never replaced.
        tree->noSave = true;
        result = XmlInitStatus::Damaged;
    } else if (std::uintmax_t(st.st_size) > kMaxFileSize) {
        tree->moveAside = true;
        result = XmlInitStatus::Damaged;
    } else {
        std::string bytes;
        bool read = false;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char chunk[65536];
            read = true;
            while (true) {
                const ssize_t n = ::read(fd, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    read = false;
                    break;
                }
                if (n == 0)
                    break;
                bytes.append(chunk, std::size_t(n));
                if (bytes.size() > kMaxFileSize) {
                    read = false;
                    break;
                }
            }
            ::close(fd);
        }
        if (!read || !parseInto(tree->doc, bytes.data(), bytes.size())) {
            tree->doc.reset();
            tree->moveAside = true;
            result = XmlInitStatus::Damaged;
        }
    }

    std::lock_guard<std::mutex> g(lock());
    const XmlTree h = addTree(std::move(tree));
    if (status)
        *status = h == 0 ? XmlInitStatus::Failed : result;
    return h;
}

bool xml_free(XmlTree tree)
{
    std::lock_guard<std::mutex> g(lock());
    return trees().erase(tree);
}

int xml_write(XmlTree t, std::string_view path, std::string_view value)
{
    std::lock_guard<std::mutex> g(lock());
    pugi::xml_node n = pathNode(t, path, true);
    if (!n)
        return 0;
    const std::string v(value.substr(0, value.find('\0')));
    if (v.empty()) {
        // An empty value is no text at all, as the printed "<K />" loads back.
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                n.remove_child(c);
                break;
            }
        }
        return 1;
    }
    return n.text().set(v.c_str()) ? 1 : 0;
}

int xml_writeEx(XmlTree t, std::string_view path, std::string_view value)
{
    if (xml_write(t, path, value) != 1)
        return -1;
    std::lock_guard<std::mutex> g(lock());
    Tree* tree = findTree(t);
    return tree && saveTree(*tree) ? 1 : 0;
}

bool xml_save(XmlTree t)
{
    std::lock_guard<std::mutex> g(lock());
    Tree* tree = findTree(t);
    return tree && saveTree(*tree);
}

std::optional<std::string> xml_readtext(XmlTree t, std::string_view path)
{
    std::lock_guard<std::mutex> g(lock());
    pugi::xml_node n = pathNode(t, path, false);
    if (!n)
        return std::nullopt;
    return std::string(n.text().get());
}

int xml_read(XmlTree tree, std::string_view path, char* buf, std::size_t size)
{
    if (buf == nullptr || size == 0)
        return -1;
    const std::optional<std::string> text = xml_readtext(tree, path);
    return copyOut(text ? std::string_view(*text) : std::string_view(), buf, size);
}

int xml_write_attrib(XmlTree t, std::string_view path, std::string_view name,
                     std::string_view value)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return 0;
    std::lock_guard<std::mutex> g(lock());
    pugi::xml_node n = pathNode(t, path, true);
    if (!n)
        return 0;
    const std::string key(name);
    pugi::xml_attribute a = n.attribute(key.c_str());
    if (!a)
        a = n.append_attribute(key.c_str());
    const std::string v(value.substr(0, value.find('\0')));
    return a && a.set_value(v.c_str()) ? 1 : 0;
}

std::optional<std::string> xml_read_attrib(XmlTree t, std::string_view path, std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::lock_guard<std::mutex> g(lock());
    pugi::xml_node n = pathNode(t, path, false);
    if (!n)
        return std::nullopt;
    pugi::xml_attribute a = n.attribute(std::string(name).c_str());
    if (!a)
        return std::nullopt;
    return std::string(a.value());
}

int xml_read_attrib(XmlTree tree, std::string_view path, std::string_view name, char* buf,
                    std::size_t size)
{
    if (buf == nullptr || size == 0)
        return -1;
    const std::optional<std::string> v = xml_read_attrib(tree, path, name);
    return copyOut(v ? std::string_view(*v) : std::string_view(), buf, size);
}

XmlNode xml_firstchildnode(XmlTree t, std::string_view path)
{
    std::lock_guard<std::mutex> g(lock());
    Tree* tree = findTree(t);
    if (!tree)
        return 0;
    pugi::xml_node n = path.empty() ? pugi::xml_node(tree->doc) : findPath(*tree, path);
    if (!n)
        return 0;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return tree->nodes.handleOf(c);
    return 0;
}

std::optional<std::string> xml_read_node_tag(XmlTree tree, XmlNode node)
{
    std::lock_guard<std::mutex> g(lock());
    pugi::xml_node n = findNode(tree, node);
    if (!n)
        return std::nullopt;
    return "<" + std::string(n.name()) + ">";
}

int xml_read_node_tag(XmlTree tree, XmlNode node, char* buf, std::size_t size)
{
    if (buf == nullptr || size == 0)
        return -1;
    const std::optional<std::string> v = xml_read_node_tag(tree, node);
    return copyOut(v ? std::string_view(*v) : std::string_view(), buf, size);
}

std::optional<std::string> xml_read_node_val(XmlTree tree, XmlNode node)
{
    std::lock_guard<std::mutex> g(lock());
    pugi::xml_node n = findNode(tree, node);
    if (!n)
        return std::nullopt;
    return std::string(n.text().get());
}

int xml_read_node_val(XmlTree tree, XmlNode node, char* buf, std::size_t size)
{
    if (buf == nullptr || size == 0)
        return -1;
    const std::optional<std::string> v = xml_read_node_val(tree, node);
    return copyOut(v ? std::string_view(*v) : std::string_view(), buf, size);
}

int xml_print(XmlTree t, std::string& text)
{
    text.clear();
    std::lock_guard<std::mutex> g(lock());
    Tree* tree = findTree(t);
    if (!tree || !printTree(*tree, text) || text.size() >= 0x7FFFFFFF) {
        text.clear();
        return 0;
    }
    return static_cast<int>(text.size() + 1);
}

XmlTree xml_load_buf(const char* text, std::size_t length)
{
    if (text == nullptr)
        return 0;
    auto tree = std::make_unique<Tree>();
    if (!parseInto(tree->doc, text, length))
        return 0;
    std::lock_guard<std::mutex> g(lock());
    return addTree(std::move(tree));
}
