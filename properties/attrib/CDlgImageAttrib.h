#pragma once
// The picture dialog: source, position, general and processing pages over a
// working copy of a picture component (its record and its image). The
// source tab is selected when it opens.

#include "model/components/PictureManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildImageProcess;
class CDlgChildImageSource;
class CDlgChildNormal;
class CDlgChildPosition;

class CDlgImageAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kSourceTab = 0, kPositionTab, kGeneralTab, kProcessTab };

    CDlgImageAttrib(const CPictureManager& component, AttribLabelContext context,
                    QWidget* parent = nullptr);

    static bool Edit(CPictureManager& component, AttribLabelContext context,
                     QWidget* parent = nullptr);
    void commitTo(CPictureManager& component);

    CPictureManager& working() { return static_cast<CPictureManager&>(workingManager()); }
    CDlgChildImageSource* sourcePage() const { return source_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }
    CDlgChildImageProcess* processPage() const { return process_; }

private:
    CDlgChildImageSource* source_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
    CDlgChildImageProcess* process_;
};

} // namespace tk
