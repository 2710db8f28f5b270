#pragma once
// The shape page of ellipses: the rectangle's page without a corner radius.

#include "properties/attrib/CDlgChildBox.h"

namespace tk {

class CDlgChildEllipse : public CDlgChildBox
{
    Q_OBJECT
public:
    explicit CDlgChildEllipse(ShapeRecordBytes& record, QWidget* parent = nullptr)
        : CDlgChildBox(record, false, parent)
    {
    }
};

} // namespace tk
