#pragma once
// The text dialog: style, data source, position, general, font and effect
// pages over a working copy of a text component, and the processing panel.
//
//   if (CDlgTextAttrib::Edit(component, context, view)) ... the copy is back
//
// The data-source tab is selected when it opens.

#include "model/components/TextManager.h"
#include "properties/attrib/CAttribHost.h"

namespace tk {

class CDlgChildFont;
class CDlgChildNormal;
class CDlgChildPosition;
class CDlgChildTextEffect;
class CDlgChildTextStyle;

class CDlgTextAttrib : public CAttribHost
{
    Q_OBJECT
public:
    enum Tab { kStyleTab = 0, kSourceTab, kPositionTab, kGeneralTab, kFontTab, kEffectTab };

    CDlgTextAttrib(const CTextManager& component, AttribLabelContext context,
                   QWidget* parent = nullptr);

    // Runs the dialog modally; on OK copies the working record and sources
    // onto the component (which pushes them) and answers true.
    static bool Edit(CTextManager& component, AttribLabelContext context,
                     QWidget* parent = nullptr);
    // The working copy onto the component, as Edit does after OK.
    void commitTo(CTextManager& component);

    CTextManager& working() { return static_cast<CTextManager&>(workingManager()); }
    CDlgChildTextStyle* stylePage() const { return style_; }
    QWidget* sourcePage() const { return source_; }
    CDlgChildPosition* positionPage() const { return position_; }
    CDlgChildNormal* generalPage() const { return general_; }
    CDlgChildFont* fontPage() const { return font_; }
    CDlgChildTextEffect* effectPage() const { return effect_; }

private:
    CDlgChildTextStyle* style_;
    QWidget* source_;
    CDlgChildPosition* position_;
    CDlgChildNormal* general_;
    CDlgChildFont* font_;
    CDlgChildTextEffect* effect_;
};

} // namespace tk
