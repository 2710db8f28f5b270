#pragma once
// The page of an object source: which of the label's other components it
// shows. A choice that would make a component show its own content, itself or
// through a circle of object sources, is refused and leaves the source as it
// was.

#include "properties/source/DataSourcePageContext.h"
#include "properties/source/SourceSubPage.h"

class QComboBox;
class QLabel;

namespace tk {

class CDlgChildObject : public SourceSubPage
{
    Q_OBJECT
public:
    // The name field is wider, but names are at most this long.
    static constexpr std::size_t kNameUnits = 80;

    CDlgChildObject(const DataSourcePageContext& context, QWidget* parent = nullptr);

    // True when showing the component `name` from the edited component would
    // lead back to the edited component.
    bool closesCircle(const QString& name) const;
    QComboBox* names() const { return names_; }
    QLabel* refusal() const { return refusal_; }
    void applyTexts() override;

protected:
    void load() override;

private:
    void choose(int index);
    void selectStored();

    const DataSourcePageContext& context_;
    QComboBox* names_;
    QLabel* label_;
    QLabel* refusal_;
};

} // namespace tk
