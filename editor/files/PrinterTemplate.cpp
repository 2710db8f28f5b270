/*
 * Builds the printer template in memory and then writes it in one step. SavePrinterTemplate cuts
 * the file name from the path, and BuildPrinterTemplate checks that name, gets the command blocks
 * from MakeTemplateBlocks and puts the DOWNLOAD, setup and PRINT lines around them. The builders
 * fill local buffers and move them out at the end, so a failure leaves the caller's output as it
 * was.
 */
#include "editor/files/PrinterTemplate.h"

#include "editor/files/LabelFileIo.h"
#include "editor/print/LabelRender.h"
#include "editor/print/PrintCommands.h"
#include "platform/core/TextCodec.h"

#include <string_view>

namespace tk::files {

namespace {

// Room for the commands of one variable component; the engine refuses
// rather than cut a longer text.
constexpr std::size_t kInstructionRoom = 64 * 1024;

bool refuse(QString* message, QString text)
{
    if (message)
        *message = std::move(text);
    return false;
}

void append(std::vector<std::uint8_t>& out, std::string_view text)
{
    out.insert(out.end(), text.begin(), text.end());
}

} // namespace

QString TemplateSaveFailedMessage()
{
    return QStringLiteral("保存打印模板文件失败!");
}

bool TemplateNameBytes(const QString& name, std::string& ansi)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c == u'"' || c == u'\r' || c == u'\n' || c == u'\0')
            return false;
    // The name is converted to the code page and back, and the two wide texts are compared; ansi
    // is set only when they are equal.
    const std::u16string wide = name.toStdU16String();
    std::string bytes = WideToAnsi(wide);
    // A character the code page cannot carry comes back as another one.
    if (AnsiToWide(bytes) != wide)
        return false;
    ansi = std::move(bytes);
    return true;
}

bool MakeTemplateBlocks(const TemplateSource& source,
                        std::vector<std::vector<std::uint8_t>>& blocks, QString* message)
{
    std::vector<std::vector<std::uint8_t>> out;
    const QImage image = print::RenderLabelBitmap(source.page, source.dotsPerMm, source.decorations,
                                                  source.fixedComponents);
    std::vector<print::CommandBuffer> buffers;
    if (image.isNull() ||
        !print::BitmapToPrinterCommands(source.page, source.settings, buffers, image))
        return refuse(message, QStringLiteral("标签的固定内容不能转换为打印机命令。"));
    const auto commands = buffers.back().commands();
    out.emplace_back(commands.begin(), commands.end());

    std::vector<char> buf(kInstructionRoom);
    int index = 0;
    for (JqxHandle h : source.variableComponents) {
        // Counted up before use, so the first variable component is V1 and the failure message
        // names the same number.
        ++index;
        if (JQX_GeneratePrintInstruct(h, buf.data(), buf.size(), index, kTemplateVariableName) < 0)
            return refuse(message,
                          QStringLiteral("可变组件 V%1 不能转换为打印机命令。").arg(index));
        // The view ends at the first zero byte, not at the end of the buffer, which is used again
        // for the next component.
        const std::string_view text(buf.data());
        out.emplace_back(text.begin(), text.end());
    }
    blocks = std::move(out);
    return true;
}

bool BuildPrinterTemplate(const QString& fileName, const TemplateSource& source,
                          std::vector<std::uint8_t>& out, QString* message)
{
    std::string name;
    if (!TemplateNameBytes(fileName, name))
        return refuse(message, QStringLiteral("打印模板文件名 %1 不能用于打印机命令"
                                              "（不能包含引号、换行符或打印机不支持的字符）。")
                                   .arg(fileName));
    std::vector<std::vector<std::uint8_t>> blocks;
    if (!MakeTemplateBlocks(source, blocks, message))
        return false;
    std::vector<std::uint8_t> bytes;
    append(bytes, "DOWNLOAD \"");
    append(bytes, name);
    append(bytes, "\"\r\n");
    append(bytes, print::BuildSetupCommands(source.page, source.dotsPerMm));
    for (const auto& block : blocks)
        bytes.insert(bytes.end(), block.begin(), block.end());
    append(bytes, "PRINT 1,");
    append(bytes, std::to_string(source.settings.get(PrintSettingsBlock::SameLabelCopies)));
    append(bytes, "\r\n");
    append(bytes, "EOP\r\n");
    out = std::move(bytes);
    return true;
}

int SavePrinterTemplate(const QString& path, const TemplateSource& source, QString* message)
{
    // Either separator counts. With neither in the path both searches give -1, and the result is 1
    // with nothing written.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (slash < 0)
        return 1;
    std::vector<std::uint8_t> bytes;
    if (!BuildPrinterTemplate(path.mid(slash + 1), source, bytes, message))
        return -1;
    QString why;
    if (!SaveFileAtomically(path, bytes, &why)) {
        if (message)
            *message = TemplateSaveFailedMessage();
        return -1;
    }
    return 0;
}

QString PrinterTemplatePath(const QString& labelPath, int face)
{
    // For "C:/a.b/x.zrx" the folder is "C:/a.b/" and the name is cut to "x", which gives
    // "C:/a.b/x.FRM", or "C:/a.b/x_2.FRM" for face 2. Without a separator slash is -1, so the
    // folder is empty and the whole path is the name.
    const qsizetype slash = std::max(labelPath.lastIndexOf(u'/'), labelPath.lastIndexOf(u'\\'));
    const QString folder = labelPath.left(slash + 1);
    QString name = labelPath.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (face == 2)
        name += QStringLiteral("_2");
    return folder + name + QStringLiteral(".FRM");
}

} // namespace tk::files
