#pragma once
// CAdvancedSetting: the out-of-paper sensor setting. It shows the print
// settings' sensor (1 or 2) and, on OK, writes the choice back; Cancel writes
// nothing. Each entry carries its sensor value, so the value never depends on
// how the texts of the interface language sort.

#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace tk {

class PrintSettingsBlock;

class CAdvancedSetting : public QDialog
{
    Q_OBJECT
public:
    // The block's sensor is shown and, on OK, written.
    explicit CAdvancedSetting(PrintSettingsBlock* block, QWidget* parent = nullptr);
    // Shows `current`; the choice is read with sensor() after OK.
    explicit CAdvancedSetting(std::int32_t current, QWidget* parent = nullptr);

    // The sensor chosen: 1 or 2.
    std::int32_t sensor() const { return value_; }

    QComboBox* sensorCombo() const { return combo_; } // 1030
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void build(std::int32_t current);
    void applyTexts();

    PrintSettingsBlock* block_ = nullptr;
    std::int32_t value_ = 1;
    QLabel* label_ = nullptr; // 1262
    QComboBox* combo_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Runs the setting modally over `parent` from the `current` sensor: the
// sensor chosen after OK, none after Cancel.
std::optional<std::int32_t> ChooseOutPaperSensor(QWidget* parent, std::int32_t current);

} // namespace tk
