/*
 * Keeps the user's settings in one XML tree that is shared by the whole process through state().
 * OpenSettingsFile loads the tree, and the getters and setters then reach it by a key path that
 * expandKey completes with the user tag. Values are stored as bracketed items, so reading goes
 * through readItems and writing through writeValue. With no tree open, getters give their fallback
 * or nothing and setters return false. The mutex guards the fields of the state and is not held
 * during the XML calls themselves.
 */
#include "model/SettingsStore.h"

#include "platform/core/BracketValues.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextCodec.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

constexpr const char* kFileName = "Kestrove.xml";
// The user tag: "<%s>" of the maker's name.
constexpr const char* kUserName = "Jqx";
// Values are read into buffers of this size, as the stored values are short.
constexpr std::size_t kValueSize = 1024;

// A tree of 0 means that no settings are open. The mutex is not recursive, so code holding it must
// not call expandKey or currentTree, which lock it themselves.
struct State
{
    std::mutex mutex;
    XmlTree tree = 0;
    std::string path;
    std::string userTag;
    std::string printWay;
};

State& state()
{
    // Never destroyed: the settings may be closed from a destructor at exit.
    static auto* s = new State;
    return *s;
}

// Key templates: "<?>" stands for the user tag.
std::string expandKey(std::string_view key)
{
    // The key "<Speed>" becomes "<Kestrove><User>", then the user tag, then "<Speed>". The mark is
    // searched from the front, so the one in this prefix is the one replaced.
    std::string path = "<Kestrove><User><?>";
    path.append(key);
    const std::size_t mark = path.find("<?>");
    std::lock_guard<std::mutex> g(state().mutex);
    const std::string tag =
        state().userTag.empty() ? "<" + std::string(kUserName) + ">" : state().userTag;
    path.replace(mark, 3, tag);
    return path;
}

XmlTree currentTree()
{
    std::lock_guard<std::mutex> g(state().mutex);
    return state().tree;
}

// The bracketed items of the key's value; empty when it is missing.
std::vector<std::string> readItems(std::string_view key)
{
    const XmlTree tree = currentTree();
    if (tree == 0)
        return {};
    char buf[kValueSize];
    // A result below 1 counts as a missing value, which makes the callers use their fallback.
    if (xml_read(tree, expandKey(key), buf, sizeof buf) < 1)
        return {};
    return tk::ParseBracketValues(buf);
}

// A text is stored as one bracketed item, so its own "<" and ">" (and the
// "&" that starts an escape) are written as "&lt;", "&gt;" and "&amp;".
// Reading turns exactly these three back; any other "&" is taken as it
// stands, as in the values stored before texts were escaped.
std::string escapeItem(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Undoes escapeItem in a single pass, so text it has produced is not unescaped twice: "&amp;lt;"
// gives "&lt;" and not "<".
std::string unescapeItem(std::string_view item)
{
    static constexpr std::pair<std::string_view, char> kEscapes[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    out.reserve(item.size());
    for (std::size_t i = 0; i < item.size(); ++i) {
        bool escaped = false;
        if (item[i] == '&') {
            for (const auto& [code, c] : kEscapes) {
                if (item.substr(i).starts_with(code)) {
                    out += c;
                    // Skips all but the last character of the code, as the loop's own ++i steps
                    // over that one: for "&lt;" i moves by 3, then by 1.
                    i += code.size() - 1;
                    escaped = true;
                    break;
                }
            }
        }
        if (!escaped)
            out += item[i];
    }
    return out;
}

int readInt(std::string_view key, int fallback)
{
    const std::vector<std::string> items = readItems(key);
    // The fallback covers only a missing value; an item that is present goes to ParseLeadingInt
    // whatever its text.
    return items.empty() ? fallback : tk::ParseLeadingInt(items.front());
}

bool writeValue(std::string_view key, const std::string& value)
{
    std::string file;
    XmlTree tree;
    {
        // Tree and path are copied under one lock, so they belong together, and the lock is
        // released before expandKey takes it again.
        std::lock_guard<std::mutex> g(state().mutex);
        tree = state().tree;
        file = state().path;
    }
    if (tree == 0)
        return false;
    // The settings folder under the user's configuration may not exist yet.
    if (!file.empty()) {
        const std::filesystem::path dir = std::filesystem::path(file).parent_path();
        std::error_code ec;
        // An error here is not reported; the result of this function comes from xml_writeEx alone.
        if (!dir.empty())
            std::filesystem::create_directories(dir, ec);
    }
    return xml_writeEx(tree, expandKey(key), value) == 1;
}

bool writeInt(std::string_view key, int value)
{
    return writeValue(key, "<" + tk::FormatInt(value) + ">");
}

bool isWritableDir(const std::string& dir)
{
    // Creating an entry in a directory takes both write and search permission on it.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

} // namespace

std::string ProgramDirectory()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The empty result makes ResolveSettingsPath skip the file beside the program.
    if (ec)
        return {};
    return exe.parent_path().string();
}

std::string ResolveSettingsPath(const std::string& programDir)
{
    if (!programDir.empty()) {
        const std::filesystem::path beside = std::filesystem::path(programDir) / kFileName;
        std::error_code ec;
        // The file beside the program is chosen only if it already exists and its folder can be
        // written; otherwise the path falls under the user's configuration.
        if (std::filesystem::is_regular_file(beside, ec) && isWritableDir(programDir))
            return beside.string();
    }
    std::filesystem::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG base-directory rules ignore a relative XDG_CONFIG_HOME.
    if (xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        config = std::filesystem::path(home && home[0] ? home : "/tmp") / ".config";
    }
    // With XDG_CONFIG_HOME set to "/data/cfg" this gives "/data/cfg/kestrove/Kestrove.xml"; unset
    // or relative, it gives the same tail under ".config" in HOME, or in /tmp when HOME is unset
    // or empty.
    return (config / "kestrove" / kFileName).string();
}

SettingsOpenResult OpenSettingsFile(const std::string& path)
{
    // Frees the tree of an earlier open before its handle is overwritten below.
    CloseSettingsFile();
    XmlInitStatus status = XmlInitStatus::Failed;
    const XmlTree tree = xml_init(path, &status);
    {
        std::lock_guard<std::mutex> g(state().mutex);
        state().userTag = "<" + std::string(kUserName) + ">";
        state().tree = tree;
        state().path = path;
        state().printWay.clear();
    }
    std::string way;
    // Runs after the tree is stored and outside the lock, because it reads through the shared
    // state and locks it itself. A missing value leaves way empty.
    GetSettingPrintWay(way);
    {
        std::lock_guard<std::mutex> g(state().mutex);
        state().printWay = way;
    }
    switch (status) {
    case XmlInitStatus::Loaded:
        return SettingsOpenResult::Loaded;
    case XmlInitStatus::Missing:
        return SettingsOpenResult::Missing;
    case XmlInitStatus::Damaged:
        return SettingsOpenResult::Damaged;
    case XmlInitStatus::Failed:
        break;
    }
    return SettingsOpenResult::Failed;
}

void CloseSettingsFile()
{
    XmlTree tree;
    {
        std::lock_guard<std::mutex> g(state().mutex);
        tree = state().tree;
        // The handle is zeroed under the lock before the tree is freed, so later calls find
        // nothing open and a second close does nothing.
        state().tree = 0;
        state().path.clear();
        state().printWay.clear();
    }
    if (tree != 0)
        xml_free(tree);
}

XmlTree SettingsTree()
{
    return currentTree();
}

std::string SettingsFilePath()
{
    std::lock_guard<std::mutex> g(state().mutex);
    return state().path;
}

// Returns the value cached when the settings were opened; SetSettingPrintWay writes the tree but
// does not refresh this copy.
const std::string& SettingsPrintWay()
{
    // Written only by OpenSettingsFile and CloseSettingsFile on the same thread.
    return state().printWay;
}

// One key holds the whole list, one bracketed item per kind, and the stored order is kept.
std::vector<std::u16string> GetSettingPrinterKind()
{
    std::vector<std::u16string> kinds;
    for (const std::string& item : readItems("<PrinterKind>"))
        kinds.push_back(tk::AnsiToWide(unescapeItem(item)));
    return kinds;
}

// When the value is missing, way is left as the caller set it.
bool GetSettingPrintWay(std::string& way)
{
    const std::vector<std::string> items = readItems("<Print><PrintWay>");
    if (items.empty())
        return false;
    way = unescapeItem(items.front());
    return true;
}

bool SetSettingPrintWay(std::string_view way)
{
    return writeValue("<Print><PrintWay>", "<" + escapeItem(way) + ">");
}

// Makes a getter and a setter from one key, so the two cannot drift apart. The fallback is only
// returned, never stored: GetSettingSpeed gives 2 until a value is written.
#define TK_SETTING_INT(Name, key, fallback)                                                        \
    int GetSetting##Name()                                                                         \
    {                                                                                              \
        return readInt(key, fallback);                                                             \
    }                                                                                              \
    bool SetSetting##Name(int value)                                                               \
    {                                                                                              \
        return writeInt(key, value);                                                               \
    }

TK_SETTING_INT(NetPort, "<Print><NetPort>", 10001)
TK_SETTING_INT(PrintShiftX, "<PrintShiftX>", 0)
TK_SETTING_INT(PrintShiftY, "<PrintShiftY>", 0)
TK_SETTING_INT(Speed, "<Speed>", 2)
TK_SETTING_INT(Density, "<Density>", 4)
TK_SETTING_INT(Gap, "<Gap>", 0)
TK_SETTING_INT(PageType, "<PageType>", 1)
TK_SETTING_INT(PrintMode1, "<PrintMode1>", 1)
TK_SETTING_INT(PageWidth, "<PageSize><Width>", 72)
TK_SETTING_INT(PageHeight, "<PageSize><Height>", 76)
TK_SETTING_INT(PageWidthPI, "<PageSize><WidthPI>", 72)
TK_SETTING_INT(PageHeightPI, "<PageSize><HeightPI>", 76)
TK_SETTING_INT(Dpi, "<DPI>", 203)
TK_SETTING_INT(PagePI, "<PagePI>", 1)
TK_SETTING_INT(Compress, "<Print><Compress>", 1)
TK_SETTING_INT(SerialNumber, "<Print><SerialNumber>", 1)
TK_SETTING_INT(SameNumber, "<Print><SameNumber>", 1)
TK_SETTING_INT(PrintOffset, "<Print><Offset>", 1)
TK_SETTING_INT(OutPaperSensor, "<Print><OutPaperSensor>", 1)
TK_SETTING_INT(CutterMode, "<CutterMode>", 0)

#undef TK_SETTING_INT

bool SetSettingCutterNum(int value)
{
    return writeInt("<CutterNum>", value);
}

std::string GetSettingServicePassword()
{
    const std::vector<std::string> items = readItems("<Service><OutPaperPassword>");
    std::string password = items.empty() ? std::string() : unescapeItem(items.front());
    // A stored empty password counts as missing, so setting an empty one brings back the built-in
    // default.
    return password.empty() ? std::string("pelud") : password;
}

bool SetSettingServicePassword(std::string_view password)
{
    return writeValue("<Service><OutPaperPassword>", "<" + escapeItem(password) + ">");
}
