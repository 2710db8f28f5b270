#pragma once
// CTipsView: the placeholder the work area keeps in its hidden tip area. It
// scrolls over 30000 x 30000 pixels and paints nothing.

#include <QAbstractScrollArea>

namespace tk {

class CTipsView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit CTipsView(QWidget* parent = nullptr);

    // Scroll size 30000 x 30000, page 100, line 10, both positions 0.
    void OnInitialUpdate();
    // The scroll size the work area gives it.
    void setScrollSizes(int width, int height);
    QSize scrollSize() const { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize size_;
};

} // namespace tk
