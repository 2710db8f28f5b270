#include "app/frame/VisualStyles.h"

#include <QColor>

namespace tk::frame {

namespace {

QPalette tinted(QColor window, QColor base, QColor text, QColor highlight)
{
    QPalette p(window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(104));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

} // namespace

VisualStyle VisualStyleOf(int look)
{
    const QString fusion = QStringLiteral("Fusion");
    switch (look) {
    case 205:
        return {QString(), {}, false, false};
    case 206:
        return {fusion,
                tinted(QColor(0xf4, 0xf4, 0xf4), Qt::white, Qt::black, QColor(0x31, 0x6a, 0xc5)),
                true, false};
    case 207:
        return {QStringLiteral("Windows"), {}, false, false};
    case 208:
        return {fusion,
                tinted(QColor(0xd6, 0xe4, 0xf5), Qt::white, Qt::black, QColor(0x2a, 0x5d, 0xb0)),
                true, true};
    case 209:
        return {fusion,
                tinted(QColor(0xee, 0xe8, 0xd5), Qt::white, Qt::black, QColor(0x9a, 0x6a, 0x2a)),
                true, true};
    case 210:
        return {fusion, {}, false, true};
    case 216:
        return {fusion,
                tinted(QColor(0x35, 0x35, 0x38), QColor(0x24, 0x24, 0x26), QColor(0xe8, 0xe8, 0xe8),
                       QColor(0x3d, 0x8e, 0xe0)),
                true, true};
    case 217:
        return {fusion,
                tinted(QColor(0xe3, 0xe6, 0xea), Qt::white, Qt::black, QColor(0x5a, 0x6e, 0x86)),
                true, true};
    case 218:
        return {fusion,
                tinted(QColor(0xd8, 0xee, 0xec), Qt::white, Qt::black, QColor(0x1f, 0x8a, 0x84)),
                true, true};
    case 219:
        return {fusion,
                tinted(QColor(0xfa, 0xfa, 0xfa), Qt::white, Qt::black, QColor(0x00, 0x78, 0xd7)),
                true, true};
    case 215:
    default:
        return {fusion,
                tinted(QColor(0xc9, 0xdb, 0xf2), Qt::white, Qt::black, QColor(0x1e, 0x5a, 0xa8)),
                true, true};
    }
}

} // namespace tk::frame
