/*
 * Connects a path on disk with a LabelFileData: the extension picks the form, the form picks the
 * binary or the XML coder, and the whole file passes through memory in one piece. Reading checks
 * the form, the kind of file and its size before it allocates, decodes into a local object and
 * hands that over only at the end. Writing encodes completely before the disk is touched, so an
 * encoder that refuses leaves the old file alone. The functions for stored settings and unstored
 * content work on data already decoded or collected.
 */
#include "editor/files/LabelFileIo.h"

#include "editor/files/BinaryLabelFile.h"
#include "model/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

#include <sys/mman.h>
#include <vector>

namespace tk::files {

LabelFileForm LabelFileFormOf(const QString& path)
{
    // Only the file name counts: a dot in a folder name is no extension.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // Without a separator slash is -1 and mid(0) keeps the whole path. For "C:\x.y\Tag.zrt" slash
    // is 6, the name is "Tag.zrt", dot is 3 and the extension becomes "ZRT".
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return LabelFileForm::NoExtension;
    // A name that ends in a dot has an empty extension and so falls through to Other, not to
    // NoExtension.
    const QString ext = name.mid(dot + 1).toUpper();
    if (ext == u"ZRF")
        return LabelFileForm::Binary;
    if (ext == u"ZRT")
        return LabelFileForm::BinaryTemplate;
    if (ext == u"ZRX")
        return LabelFileForm::Xml;
    if (ext == u"ZTX")
        return LabelFileForm::XmlTemplate;
    return LabelFileForm::Other;
}

bool IsTemplateForm(LabelFileForm form)
{
    return form == LabelFileForm::BinaryTemplate || form == LabelFileForm::XmlTemplate;
}

bool IsXmlForm(LabelFileForm form)
{
    return form == LabelFileForm::Xml || form == LabelFileForm::XmlTemplate;
}

bool IsWritableForm(LabelFileForm form)
{
    return form == LabelFileForm::Binary || form == LabelFileForm::BinaryTemplate ||
           form == LabelFileForm::Xml;
}

QString LabelFileTitle(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (slash < 0)
        return QStringLiteral("Unknow");
    return path.mid(slash + 1);
}

QString UnknownFileMessage()
{
    return QStringLiteral("未知文件,打开失败");
}

QString OpenFailedMessage(const QString& path)
{
    return QStringLiteral("打开文件 %1 失败!").arg(path);
}

QString DamagedFileMessage(const QString& path, const FileError& error)
{
    return QStringLiteral("文件已损坏，无法打开：%1\n(%2)")
        .arg(path, QString::fromStdString(error.message));
}

QString SaveFailedMessage()
{
    return QString::fromUtf8(kSaveFailedMessage);
}

namespace {

// Memory for a whole file, its pages made present in one go: a label file
// runs to megabytes, and touching fresh pages one by one costs more than
// decoding them.
class ReadBuffer
{
public:
    // The size must not be 0, because mmap refuses an empty mapping.
    explicit ReadBuffer(std::size_t size) : size_(size)
    {
        void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not null. Turning it into nullptr lets
        // data() tell success and keeps the destructor from unmapping a range that was never
        // mapped.
        data_ = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
    }
    ~ReadBuffer()
    {
        if (data_)
            munmap(data_, size_);
    }
    // A copy would unmap the same range a second time.
    ReadBuffer(const ReadBuffer&) = delete;
    ReadBuffer& operator=(const ReadBuffer&) = delete;
    std::uint8_t* data() const { return data_; }

private:
    std::size_t size_;
    std::uint8_t* data_ = nullptr;
};

} // namespace

bool ReadLabelFile(const QString& path, LabelFileData& out, QString* message,
                   const XmlDecodeOptions& options)
{
    // Returns false so that each failure is a single return statement; a caller may pass no
    // message pointer.
    auto refuse = [&](QString text) {
        if (message)
            *message = std::move(text);
        return false;
    };
    const LabelFileForm form = LabelFileFormOf(path);
    if (form == LabelFileForm::NoExtension)
        return refuse(UnknownFileMessage());
    if (form == LabelFileForm::Other)
        return refuse(QString());

    // A path from anywhere names a regular file to read, never a device or
    // a pipe, and never more than a label file can be.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxLabelFileBytes)
        return refuse(OpenFailedMessage(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(OpenFailedMessage(path));
    // Read whole into memory, never mapped: a mapped file that shrinks or
    // fails underneath the reader would end the program.
    const qint64 size = file.size();
    // An empty file still gets one byte of memory. Its read is skipped, and the decoder receives
    // an empty span and decides what that means. For other files, a read that is short or fails
    // gives a count other than size and is refused.
    ReadBuffer bytes(std::size_t(std::max<qint64>(size, 1)));
    if (!bytes.data() ||
        (size > 0 && file.read(reinterpret_cast<char*>(bytes.data()), size) != size))
        return refuse(OpenFailedMessage(path));
    const std::uint8_t* start = bytes.data();
    const std::span<const std::uint8_t> span(start, std::size_t(size));
    // Decoding goes into a local object, so a decoder that stops halfway has not touched the
    // caller's data.
    LabelFileData data;
    FileError error;
    const bool ok = (form == LabelFileForm::Binary || form == LabelFileForm::BinaryTemplate)
                        ? DecodeBinaryLabelFile(span, data, &error)
                        : DecodeXmlLabelFile(span, data, options, &error);
    if (!ok)
        return refuse(DamagedFileMessage(path, error));
    out = std::move(data);
    if (message)
        message->clear();
    return true;
}

// The message is written only on failure; on success it keeps its old text, unlike in
// ReadLabelFile, which clears it.
bool SaveFileAtomically(const QString& path, std::span<const std::uint8_t> bytes, QString* message)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        const qint64 n =
            file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        // A short write counts as a failure, so an incomplete temporary file never reaches commit.
        ok = n == qint64(bytes.size());
    }
    // The old file is replaced only in commit, which can itself fail; its result therefore decides
    // the outcome.
    if (ok)
        ok = file.commit();
    else
        file.cancelWriting();
    if (!ok && message)
        *message = SaveFailedMessage() + QStringLiteral("\n") + path + QStringLiteral(": ") +
                   file.errorString();
    return ok;
}

bool WriteLabelFile(const QString& path, const LabelFileData& file, QString* message)
{
    const LabelFileForm form = LabelFileFormOf(path);
    if (!IsWritableForm(form)) {
        // A save that would write nothing says so instead of seeming done.
        if (message)
            *message = SaveFailedMessage() + QStringLiteral("\n") + path;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // ZTX was refused above, so Xml is the only XML form that gets here. The other branch serves
    // ZRF and ZRT, which are encoded alike.
    if (form == LabelFileForm::Xml) {
        FileError error;
        if (!EncodeXmlLabelFile(file, bytes, &error)) {
            if (message)
                *message = QString::fromStdString(error.message);
            return false;
        }
    } else {
        bytes = EncodeBinaryLabelFile(file);
    }
    return SaveFileAtomically(path, bytes, message);
}

namespace {

// Changes only the record it is given; both forms start from these six settings.
void applyCommonSettings(PageRecord& r)
{
    r.set(PageRecord::Speed, GetSettingSpeed());
    r.set(PageRecord::Density, GetSettingDensity());
    r.set(PageRecord::ReferenceX, float(GetSettingPrintShiftX()));
    r.set(PageRecord::ReferenceY, float(GetSettingPrintShiftY()));
    r.set(PageRecord::Ribbon, GetSettingPrintMode1());
    r.set(PageRecord::GapKind, GetSettingPageType());
}

} // namespace

void ApplyStoredSettingsBinary(PageRecord& r)
{
    applyCommonSettings(r);
    r.set(PageRecord::Offset, GetSettingPrintOffset());
    r.set(PageRecord::Orientation, GetSettingPagePI());
    r.set(PageRecord::SecondHeight, float(GetSettingPageHeightPI()));
    r.set(PageRecord::SecondWidth, float(GetSettingPageWidthPI()));
    r.set(PageRecord::CutterMode, GetSettingCutterMode());
    // Runs after the stored second size is in the record, since it judges that value. With a label
    // height of 50, a stored second height of 40 is replaced by the page height, while 50 stays.
    // Exactly 3000 also stays. Height and width are judged apart, so one can be replaced and the
    // other kept.
    const float secondHeight = r.get(PageRecord::SecondHeight);
    if (r.get(PageRecord::LabelHeight) > secondHeight || secondHeight > 3000.0f)
        r.set(PageRecord::SecondHeight, r.get(PageRecord::PageHeight));
    const float secondWidth = r.get(PageRecord::SecondWidth);
    if (r.get(PageRecord::LabelWidth) > secondWidth || secondWidth > 3000.0f)
        r.set(PageRecord::SecondWidth, r.get(PageRecord::PageWidth));
}

void ApplyStoredSettingsXml(PageRecord& r)
{
    applyCommonSettings(r);
}

QString UnstoredContentWarning(const LabelFileData& file, LabelFileForm form)
{
    if (!IsWritableForm(form))
        return QString();
    bool rfid = false;
    bool keyboard = false;
    bool copied = false;
    for (const LabelViewData& v : file.views)
        for (const ComponentData& c : v.components) {
            // Noted before the size test below, because RFID has no record and that test would
            // skip it.
            rfid = rfid || c.kind == ComponentKind::Rfid;
            // The sources of a component the form leaves out go with it.
            if (AttributeRecordSize(c.kind) == 0)
                continue;
            for (const DataSource& s : c.sources) {
                keyboard = keyboard || s.kind() == kSourceKeyboard;
                copied = copied || s.kind() == kSourceCopied;
            }
        }
    // Copied sources matter only for the XML form, where they are reported under the keyboard
    // wording. In a binary form they cause no warning by themselves.
    if (form == LabelFileForm::Xml)
        keyboard = keyboard || copied;
    if (!rfid && !keyboard)
        return QString();
    QString what;
    if (rfid)
        what += QStringLiteral("RFID 组件");
    if (keyboard) {
        if (!what.isEmpty())
            what += QStringLiteral("和");
        what += form == LabelFileForm::Xml ? QStringLiteral("键盘输入数据源")
                                           : QStringLiteral("键盘输入数据源的样本文本和提示");
    }
    return QStringLiteral("此文件格式不能保存标签中的%1，它们不会被保存。").arg(what);
}

} // namespace tk::files
