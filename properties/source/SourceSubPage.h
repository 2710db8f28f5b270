#pragma once
// The base of the pages shown under the data-source list, one per kind of
// source. A page is bound to one source of the host's list at a time and
// writes every change straight into it. Retyping a source replaces its typed
// record, so a page never keeps a pointer into one: it asks the source for it
// on every change. Loading the controls never writes into the source.

#include "platform/records/DataSourceRecords.h"

#include <QWidget>

namespace tk {

class SourceSubPage : public QWidget
{
    Q_OBJECT
public:
    explicit SourceSubPage(QWidget* parent = nullptr);

    // Binds the page to `source` (null: unbound, every change ignored) and
    // shows its values.
    void bind(DataSource* source);
    DataSource* source() const { return source_; }

    virtual void applyTexts() {}

signals:
    // An edit of the page took the focus.
    void editFocused(QWidget* edit);

protected:
    // Fills the controls from the bound source; called with loading() true.
    virtual void load() {}
    // True while the controls are being filled: change handlers then return.
    bool loading() const { return loading_; }
    // Handlers call this first: the bound source's typed record of type R when
    // the page may write (not loading, bound, of that type), else null.
    template <class R> R* writable() const
    {
        return loading_ || !source_ ? nullptr : source_->typedAs<R>();
    }
    void changeEvent(QEvent* event) override;

private:
    DataSource* source_ = nullptr;
    bool loading_ = false;
};

} // namespace tk
