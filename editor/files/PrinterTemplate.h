#pragma once
// The printer template file (extension FRM): a text of printer commands
// that, downloaded into the printer, lets it print the label by itself.
//
//   DOWNLOAD "<file name>"\r\n
//   the printer setup text, as for printing
//   the template blocks: the fixed components drawn into one image and sent
//   as bitmap commands, then the commands of every variable component
//   PRINT 1,<copies of each label>\r\n
//   EOP\r\n
//
// The file name goes into a printer command between double quotes, so a
// name holding a quote, a line break or a zero byte, or a character the
// printer's code page cannot carry, is refused: it would end the command and
// let the rest of the name be read as commands of its own.

#include "platform/component/Jqx.h"
#include "platform/records/PageRecord.h"
#include "platform/records/PrintSettingsBlock.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace tk::files {

// What the template is made of: one label view's records and its engine
// components, the decorations drawn under the fixed ones.
struct TemplateSource
{
    PageRecord page;
    PrintSettingsBlock settings;
    int dotsPerMm = 8;
    std::vector<JqxHandle> decorations;
    std::vector<JqxHandle> fixedComponents;
    std::vector<JqxHandle> variableComponents; // texts and barcodes printed as variables
};

// The name a variable component takes in the printer: "V1", "V2", ... in
// the order given.
inline constexpr std::string_view kTemplateVariableName = "V%d";

// The text shown when the template file cannot be written.
QString TemplateSaveFailedMessage(); // "保存打印模板文件失败!"

// The file name in the printer's code page; false when it cannot stand in
// the DOWNLOAD line.
bool TemplateNameBytes(const QString& name, std::string& ansi);

// The template blocks: the fixed image's bitmap commands, then one block per
// variable component. False with a message when the image or a component's
// commands cannot be made.
bool MakeTemplateBlocks(const TemplateSource& source,
                        std::vector<std::vector<std::uint8_t>>& blocks, QString* message);

// The whole file for the given file name.
bool BuildPrinterTemplate(const QString& fileName, const TemplateSource& source,
                          std::vector<std::uint8_t>& out, QString* message);

// Writes the template to the path: 0 when written; 1 when the path names no
// folder (nothing written); -1 when the name is refused or the file cannot
// be written, with the message to show.
int SavePrinterTemplate(const QString& path, const TemplateSource& source, QString* message);

// The template's path beside the label file: the label's file name without
// its extension, and ".FRM". The second face of a two-sided label takes
// "_2" behind the name, so that it does not overwrite the first. Only the
// file name is cut: a dot in a folder name stays where it is.
QString PrinterTemplatePath(const QString& labelPath, int face = 1);

} // namespace tk::files
