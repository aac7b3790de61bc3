/*
 * Shows a modeless dialog that edits a scanner's options and starts, cancels and follows a scan,
 * all through a ScannerControls that it does not own. A user's change goes to an Apply method,
 * which sets the option on the device and hands the outcome to Report; Refresh then reads the
 * settings back, so the widgets show what the device holds and not what was typed. A timer runs
 * ShowProgress, which moves the bar and calls Refresh when reading starts or ends. The caller
 * holds a ScannerDialogHandle, whose destructor cuts the widget off from the controls before it
 * goes, so the controls must live at least as long as that handle.
 */
#include "platform/scan_dialogs/scanner_dialog_qt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSizePolicy>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <cmath>

#include "platform/scan/scan_settings.h"
#include "platform/scan/source_events.h"
#include "platform/window/window_qt.h"

namespace tessaly {
namespace {

constexpr int kProgressPollMs = 50;
constexpr double kSizeTolerance = 0.6;  // millimetres a device may round a size by
// Both are negative, so neither can be mistaken for an index into kPagePresets, which the preset
// entries of the page size list carry as their data.
constexpr int kFullArea = -1;
constexpr int kCustomArea = -2;

struct PagePreset {
  const char* name;
  double width;  // millimetres
  double height;
};

constexpr PagePreset kPagePresets[] = {
    {"Letter (8.5 x 11 in)", 215.9, 279.4},
    {"Legal (8.5 x 14 in)", 215.9, 355.6},
    {"A4 (210 x 297 mm)", 210.0, 297.0},
    {"A5 (148 x 210 mm)", 148.0, 210.0},
};

// The limit itself counts as near: a reported width of 215.4 still matches Letter's 215.9, while
// 215.2 does not.
bool Near(double a, double b) { return std::fabs(a - b) <= kSizeTolerance; }

// Six significant digits without trailing zeros: 300.0 becomes "300" and 62.5 stays "62.5".
QString NumberText(double value) { return QString::number(value, 'g', 6); }

class ScannerDialogWidget final : public QDialog {
public:
  explicit ScannerDialogWidget(ScannerControls& controls) : controls_(&controls) {
    setObjectName(kScannerDialogName);
    setWindowTitle(QString::fromStdString(controls.Title()));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    // The widgets are made without a parent; adding them to the dialog's layouts gives them to the
    // dialog, which deletes them with itself.
    mode_ = new QComboBox;
    mode_->setObjectName(kScanModeName);
    form->addRow("Scan mode:", mode_);
    resolutionList_ = new QComboBox;
    resolutionList_->setObjectName(kResolutionListName);
    resolutionBox_ = new QSpinBox;
    resolutionBox_->setObjectName(kResolutionBoxName);
    resolutionBox_->setSuffix(" dpi");
    auto* resolution = new QHBoxLayout;
    resolution->addWidget(resolutionList_);
    resolution->addWidget(resolutionBox_);
    form->addRow("Resolution:", resolution);
    pageSize_ = new QComboBox;
    pageSize_->setObjectName(kPageSizeName);
    form->addRow("Page size:", pageSize_);
    auto* area = new QHBoxLayout;
    // The tuples hold the addresses of the member pointers, so the assignment through box sets
    // left_, top_, width_ and height_ themselves.
    for (auto [box, name, tip] : {std::tuple{&left_, kAreaLeftName, "Left"}, std::tuple{&top_, kAreaTopName, "Top"},
                                  std::tuple{&width_, kAreaWidthName, "Width"},
                                  std::tuple{&height_, kAreaHeightName, "Height"}}) {
      *box = new QDoubleSpinBox;
      (*box)->setObjectName(name);
      (*box)->setToolTip(tip);
      (*box)->setDecimals(1);
      area->addWidget(*box);
      // editingFinished comes on Enter or loss of focus, not on each key, so a half-typed number
      // is not sent to the device.
      connect(*box, &QDoubleSpinBox::editingFinished, this, [this] { ApplyArea(); });
    }
    form->addRow("Area (left, top, width, height):", area);
    threshold_ = new QDoubleSpinBox;
    threshold_->setObjectName(kThresholdName);
    thresholdLabel_ = new QLabel("Threshold:");
    form->addRow(thresholdLabel_, threshold_);
    paperSource_ = new QComboBox;
    paperSource_->setObjectName(kPaperSourceName);
    paperSourceLabel_ = new QLabel("Paper source:");
    form->addRow(paperSourceLabel_, paperSource_);

    progress_ = new QProgressBar;
    progress_->setObjectName(kScanProgressName);
    progress_->setRange(0, 100);
    // Its place stays when it hides, so the dialog does not jump.
    QSizePolicy keepPlace = progress_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    progress_->setSizePolicy(keepPlace);
    layout->addWidget(progress_);
    message_ = new QLabel;
    message_->setObjectName(kScanMessageName);
    message_->setWordWrap(true);
    layout->addWidget(message_);
    auto* buttons = new QHBoxLayout;
    scan_ = new QPushButton("Scan");
    scan_->setObjectName(kScanButtonName);
    scan_->setDefault(true);
    cancel_ = new QPushButton("Cancel");
    cancel_->setObjectName(kCancelButtonName);
    close_ = new QPushButton("Close");
    close_->setObjectName(kCloseButtonName);
    buttons->addStretch();
    buttons->addWidget(scan_);
    buttons->addWidget(cancel_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    // activated is emitted for a choice by the user only, not when the Fill methods change the
    // index, so filling a list does not set the option again.
    connect(mode_, &QComboBox::activated, this, [this](int) { ApplyMode(); });
    connect(resolutionList_, &QComboBox::activated, this,
            [this](int index) { ApplyResolution(resolutionList_->itemData(index).toDouble()); });
    connect(resolutionBox_, &QSpinBox::editingFinished, this, [this] { ApplyResolution(resolutionBox_->value()); });
    connect(pageSize_, &QComboBox::activated, this, [this](int index) { ApplyPageSize(pageSize_->itemData(index).toInt()); });
    connect(threshold_, &QDoubleSpinBox::editingFinished, this, [this] { ApplyThreshold(); });
    connect(paperSource_, &QComboBox::activated, this, [this](int) { ApplyPaperSource(); });
    connect(scan_, &QPushButton::clicked, this, [this] {
      if (!controls_) return;
      // Cleared before StartScan, so that a message set during that call is not wiped afterwards.
      shown_.clear();
      controls_->StartScan();
      Refresh();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
      if (controls_) controls_->CancelScan();
    });
    connect(close_, &QPushButton::clicked, this, [this] { AskToClose(); });
    connect(&poll_, &QTimer::timeout, this, [this] { ShowProgress(); });
    poll_.start(kProgressPollMs);
    // Comes last because it writes to the widgets made above.
    Refresh();
  }

  // The source is going: nothing may reach it any more.
  void Detach() {
    // The handlers, Refresh and ShowProgress test this pointer, so signals that still arrive
    // before the deferred deletion do nothing.
    controls_ = nullptr;
    poll_.stop();
  }

  // The text stays through later refreshes until another message, an option's outcome or the start
  // of a scan replaces it.
  void ShowMessage(const std::string& text) {
    shown_ = text;
    Refresh();
  }

protected:
  // The dialog does not close itself: it passes the wish on to the controls and stays up until its
  // handle is destroyed.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    AskToClose();
  }
  // QDialog calls this for the Escape key. The base method is not called, since it would hide the
  // dialog without the controls knowing.
  void reject() override { AskToClose(); }

private:
  void AskToClose() {
    if (controls_) controls_->RequestClose();
  }

  // Needs controls_ to be set. The Apply methods check it themselves; the Fill methods rely on the
  // check in Refresh.
  SaneDevice& Device() { return controls_->Device(); }

  // A success clears the previous message. After a failure the refresh also puts the widgets back
  // to the values the device still has.
  void Report(const OptionOutcome& outcome) {
    shown_ = outcome.status == OptionStatus::kOk ? "" : outcome.text;
    Refresh();
  }

  void ApplyMode() {
    if (!controls_) return;
    Report(SelectMode(Device(), static_cast<ScanMode>(mode_->currentData().toInt())));
  }
  void ApplyResolution(double dpi) {
    if (controls_) Report(SetResolution(Device(), dpi));
  }
  // The choice is the data of the list entry: a preset's index or one of the two negative
  // constants. Index 2, for instance, asks for 210 x 297 from the top left corner.
  void ApplyPageSize(int choice) {
    if (!controls_) return;
    const AreaLimits limits = ScanAreaLimits(Device());
    if (choice == kFullArea) {
      Report(SetArea(Device(), ScanArea{0, 0, limits.maxWidth, limits.maxHeight}));
    } else if (choice >= 0) {
      // The presets are in millimetres. FillArea offers them only when the device's area is too,
      // so nothing is converted here.
      Report(SetArea(Device(), ScanArea{0, 0, kPagePresets[choice].width, kPagePresets[choice].height}));
    } else {
      // Nothing goes to the device: the area stays as it is, and FillArea now names it Custom even
      // where its size equals a preset.
      customArea_ = true;
      Refresh();
    }
  }
  void ApplyArea() {
    // refreshing_ keeps values that are just being written into the boxes from going back to the
    // device.
    if (!controls_ || refreshing_) return;
    customArea_ = true;
    Report(SetArea(Device(), ScanArea{left_->value(), top_->value(), width_->value(), height_->value()}));
  }
  void ApplyThreshold() {
    if (controls_ && !refreshing_) Report(SetThreshold(Device(), threshold_->value()));
  }
  void ApplyPaperSource() {
    if (controls_) Report(SetPaperSource(Device(), paperSource_->currentText().toStdString()));
  }

  // Each entry carries its ScanMode as a number, which ApplyMode casts back, so the texts play no
  // part in the choice. A current mode that is not offered makes findData return -1, which leaves
  // nothing selected.
  void FillModes() {
    const ModeSupport support = SupportedModes(Device());
    mode_->clear();
    if (support.lineArt) mode_->addItem(kLineArtText, int(ScanMode::kLineArt));
    if (support.grey) mode_->addItem(kGreyText, int(ScanMode::kGrey));
    if (support.colour) mode_->addItem(kColourText, int(ScanMode::kColour));
    const std::optional<ScanMode> current = CurrentMode(Device());
    if (current) mode_->setCurrentIndex(mode_->findData(int(*current)));
    // Remembered for the note in Refresh, which is also shown while the device is busy and cannot
    // be asked.
    lineArtMissing_ = !support.lineArt;
  }

  // Shows one of two widgets in the same row: the list when the device names fixed resolutions,
  // otherwise the number box.
  void FillResolution() {
    const NumberConstraint choices = ResolutionChoices(Device());
    const double current = HorizontalResolution(Device()).value_or(0);
    resolutionList_->clear();
    resolutionList_->setVisible(choices.isList);
    resolutionBox_->setVisible(!choices.isList);
    if (choices.isList) {
      for (double dpi : choices.list) resolutionList_->addItem(NumberText(dpi) + " dpi", dpi);
      // The match allows a difference below 0.5: a current value of 299.6 selects the 300 entry,
      // 299.5 does not. An index of -1 leaves the list without a selection.
      int index = -1;
      for (int i = 0; i < resolutionList_->count(); ++i)
        if (std::fabs(resolutionList_->itemData(i).toDouble() - current) < 0.5) index = i;
      resolutionList_->setCurrentIndex(index);
    } else {
      // Rounded inwards, so that each whole number in the box lies within the device's range: 50.5
      // to 1200.7 becomes 51 to 1200.
      resolutionBox_->setRange(int(std::ceil(choices.min)), int(std::floor(choices.hasRange ? choices.max : 9600)));
      // The box steps by whole numbers, so a quant of 2.5 gives 2 and one below 1 gives 1. It
      // steers the arrows only; a typed number between two steps is still passed on.
      resolutionBox_->setSingleStep(choices.quant >= 1 ? int(choices.quant) : 1);
      resolutionBox_->setValue(int(std::lround(current)));
    }
  }

  // Fills the four boxes from the device's area and then finds the page size entry that describes
  // it: the full area first, then a preset, otherwise Custom.
  void FillArea() {
    const AreaLimits limits = ScanAreaLimits(Device());
    const std::optional<ScanArea> area = CurrentArea(Device());
    pageSize_->clear();
    for (QDoubleSpinBox* box : {left_, top_, width_, height_}) box->setEnabled(limits.present);
    pageSize_->setEnabled(limits.present);
    // Without an area to show, the page size list stays empty and the boxes keep their earlier
    // numbers.
    if (!limits.present || !area) return;
    const char* unit = limits.millimetres ? " mm" : " px";
    for (QDoubleSpinBox* box : {left_, top_, width_, height_}) box->setSuffix(unit);
    // The ranges go before the values, because a spin box clamps what it is given: with its
    // default maximum of 99.99 a width of 210 would be cut.
    left_->setRange(0, limits.maxWidth);
    width_->setRange(0, limits.maxWidth);
    top_->setRange(0, limits.maxHeight);
    height_->setRange(0, limits.maxHeight);
    left_->setValue(area->left);
    top_->setValue(area->top);
    width_->setValue(area->width);
    height_->setValue(area->height);
    int chosen = kCustomArea;
    // A page size is recognised only at the top left corner; an A4-sized area elsewhere on the
    // glass counts as Custom.
    const bool atCorner = Near(area->left, 0) && Near(area->top, 0);
    pageSize_->addItem("Full scan area", kFullArea);
    // The full area wins over a preset of the same size: on a device of 215.9 x 355.6 mm this
    // entry is chosen and not Legal.
    if (atCorner && Near(area->width, limits.maxWidth) && Near(area->height, limits.maxHeight)) chosen = kFullArea;
    if (limits.millimetres) {
      for (int i = 0; i < int(std::size(kPagePresets)); ++i) {
        const PagePreset& preset = kPagePresets[i];
        // Leaves out pages larger than the scan area, with the usual tolerance: a height of 297
        // drops Legal, while a width of 209.5 still keeps A4.
        if (preset.width > limits.maxWidth + kSizeTolerance || preset.height > limits.maxHeight + kSizeTolerance)
          continue;
        pageSize_->addItem(preset.name, i);
        if (atCorner && Near(area->width, preset.width) && Near(area->height, preset.height) && chosen != kFullArea)
          chosen = i;
      }
    }
    pageSize_->addItem("Custom", kCustomArea);
    if (customArea_ && chosen != kFullArea) chosen = kCustomArea;
    // Looked up by data because rows and preset indices differ: with all presets offered, A4 has
    // index 2 but stands in row 3.
    pageSize_->setCurrentIndex(pageSize_->findData(chosen));
  }

  // The box shows whenever the device has the option, but is enabled only while the option has a
  // value. The range is set before the value here too, so that the value is not clamped to an old
  // range.
  void FillThreshold() {
    const bool present = Device().Has("threshold");
    threshold_->setVisible(present);
    thresholdLabel_->setVisible(present);
    const std::optional<double> value = Threshold(Device());
    threshold_->setEnabled(value.has_value());
    if (!value) return;
    const NumberConstraint range = ThresholdChoices(Device());
    if (range.hasRange) threshold_->setRange(range.min, range.max);
    threshold_->setValue(*value);
  }

  // The entries are the device's own names, and ApplyPaperSource sends the chosen text back as the
  // value, so they must not be translated or trimmed.
  void FillPaperSources() {
    const std::vector<std::string> sources = PaperSources(Device());
    paperSource_->clear();
    paperSource_->setVisible(!sources.empty());
    paperSourceLabel_->setVisible(!sources.empty());
    for (const std::string& source : sources) paperSource_->addItem(QString::fromStdString(source));
    if (const auto current = CurrentPaperSource(Device()))
      paperSource_->setCurrentText(QString::fromStdString(*current));
  }

  // Refresh blocks, enables and greys exactly these widgets. A new setting belongs here, with the
  // array size raised to match.
  std::array<QWidget*, 10> Settings() const {
    return {mode_, resolutionList_, resolutionBox_, pageSize_, left_, top_, width_, height_, threshold_, paperSource_};
  }

  // Brings the whole dialog in line with the device and the state of the scan; it runs after each
  // change, message or start or end of reading.
  void Refresh() {
    if (!controls_) return;
    const bool busy = controls_->Busy();
    // While the reader has the device, its options are not asked for: the
    // settings keep what they show, greyed.
    if (!busy) {
      refreshing_ = true;
      for (QWidget* widget : Settings()) {
        // A spin box that is hidden or disabled while it has the focus can emit editingFinished;
        // blocked, it cannot set an option in the middle of the filling.
        widget->blockSignals(true);
        // Must come before the Fill methods, which disable again what the device does not offer at
        // the moment.
        widget->setEnabled(true);
      }
      FillModes();
      FillResolution();
      FillArea();
      FillThreshold();
      FillPaperSources();
      for (QWidget* widget : Settings()) widget->blockSignals(false);
      refreshing_ = false;
    } else {
      for (QWidget* widget : Settings()) widget->setEnabled(false);
    }
    scan_->setEnabled(!busy);
    cancel_->setEnabled(controls_->Reading());
    // The note is added to a copy; added to shown_ itself, it would pile up with every refresh.
    std::string text = shown_;
    if (lineArtMissing_) {
      const std::string note =
          "This scanner has no line-art (black and white) mode. Tessaly takes line-art scans only; a grey or colour "
          "scan will be refused.";
      text = text.empty() ? note : text + "\n" + note;
    }
    message_->setText(QString::fromStdString(text));
    ShowProgress();
  }

  void ShowProgress() {
    if (!controls_) return;
    // The wake-up for the message loop is a thread message, which a modal
    // loop running meanwhile (a message box of the main window) drops; it
    // is sent again until the source has handed over what waits.
    if (controls_->EventWaiting()) SignalSourceEvent();
    const bool reading = controls_->Reading();
    if (reading != wasReading_) {
      // Updated before Refresh, which ends by calling ShowProgress again: that inner call finds no
      // change and goes on to the bar, so the two do not call each other without end.
      wasReading_ = reading;
      Refresh();
      return;
    }
    progress_->setVisible(reading);
    if (!reading) return;
    const int percent = controls_->Percent();
    if (percent < 0) {
      // A range of 0 to 0 makes QProgressBar show a moving busy bar, used here when the percentage
      // is negative.
      progress_->setRange(0, 0);
    } else {
      // Set again each time, because the bar may still have the empty range of the busy display.
      progress_->setRange(0, 100);
      progress_->setValue(percent);
    }
  }

  // Not owned; null once Detach has run.
  ScannerControls* controls_;
  QComboBox* mode_ = nullptr;
  QComboBox* resolutionList_ = nullptr;
  QSpinBox* resolutionBox_ = nullptr;
  QComboBox* pageSize_ = nullptr;
  QDoubleSpinBox* left_ = nullptr;
  QDoubleSpinBox* top_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  QDoubleSpinBox* height_ = nullptr;
  QDoubleSpinBox* threshold_ = nullptr;
  QLabel* thresholdLabel_ = nullptr;
  QComboBox* paperSource_ = nullptr;
  QLabel* paperSourceLabel_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* scan_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* close_ = nullptr;
  QTimer poll_;
  // The last message or failed outcome, without the line-art note.
  std::string shown_;
  bool lineArtMissing_ = false;
  bool customArea_ = false;
  bool refreshing_ = false;
  // The reading state ShowProgress saw last, by which it notices a start or an end.
  bool wasReading_ = false;
};

// Beside the owner's window, tied to it for the desktop (stacking).
void PlaceBeside(HWND parent, QDialog* dialog) {
  // Sized first, so that the centring below works with the size the dialog will have.
  dialog->adjustSize();
  QWidget* owner = WidgetOf(parent);
  QWidget* ownerWindow = owner ? owner->window() : nullptr;
  QRect area = ownerWindow ? ownerWindow->frameGeometry() : QGuiApplication::primaryScreen()->availableGeometry();
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(area.center());
  dialog->move(frame.topLeft());
  if (!ownerWindow) return;
  // Asking for the id creates the native window; before that windowHandle() is null and there is
  // nothing to tie to the owner.
  dialog->winId();
  if (dialog->windowHandle() && ownerWindow->windowHandle())
    dialog->windowHandle()->setTransientParent(ownerWindow->windowHandle());
}

// Ties the widget's life to the caller's object. The QPointer turns null if the widget is deleted
// by other means, hence the checks.
class ScannerDialogHandle final : public ScannerDialog {
public:
  explicit ScannerDialogHandle(ScannerDialogWidget* widget) : widget_(widget) {}
  ~ScannerDialogHandle() override {
    if (!widget_) return;
    // Detached before it is hidden, since hiding can take the focus from a box and set off its
    // handler, which then finds no controls.
    widget_->Detach();
    widget_->hide();
    // Its own handlers may be running further up the stack.
    widget_->deleteLater();
  }
  void Update(const std::string& message) override {
    if (widget_) widget_->ShowMessage(message);
  }

private:
  QPointer<ScannerDialogWidget> widget_;
};

}  // namespace

// The widget gets no parent, so the returned handle is what ends it. It is placed before it is
// shown, so that it does not appear in one spot and jump to another.
std::unique_ptr<ScannerDialog> MakeScannerDialog(HWND parent, ScannerControls& controls) {
  auto* widget = new ScannerDialogWidget(controls);
  widget->setWindowModality(Qt::NonModal);
  PlaceBeside(parent, widget);
  widget->show();
  widget->raise();
  widget->activateWindow();
  return std::make_unique<ScannerDialogHandle>(widget);
}

}  // namespace tessaly
