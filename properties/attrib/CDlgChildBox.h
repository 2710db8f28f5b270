#pragma once
// The shape page of rectangles (and, without the corner radius, of
// ellipses): width, height, line width and corner radius in millimetres.

#include "platform/core/ByteRecord.h"
#include "properties/attrib/CAttribPage.h"

class QLabel;

namespace tk {

// Rectangle and ellipse records share one layout and one size.
using ShapeRecordBytes = ByteRecord<4984>;

class CDlgChildBox : public CAttribPage
{
    Q_OBJECT
public:
    static constexpr int kWidthId = 1117;
    static constexpr int kHeightId = 1118;
    static constexpr int kLineWidthId = 1119;
    static constexpr int kRadiusId = 1120;

    explicit CDlgChildBox(ShapeRecordBytes& record, QWidget* parent = nullptr)
        : CDlgChildBox(record, true, parent)
    {
    }
    void applyTexts() override;

protected:
    CDlgChildBox(ShapeRecordBytes& record, bool withRadius, QWidget* parent);
    void load() override;
    void spinChanged(int id) override;

private:
    ShapeRecordBytes& record_;
    bool withRadius_;
    CSpinEditEx* width_;
    CSpinEditEx* height_;
    CSpinEditEx* lineWidth_;
    CSpinEditEx* radius_;
    QLabel* labels_[6];
};

} // namespace tk
