// The setup dialog of the built-in devices: paper, and orientation and
// resolution (PDF), and band height and file format (raster printer).
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QString>
#include <QVBoxLayout>
#include <initializer_list>
#include <utility>

#include "platform/base/message_box_codes.h"
#include "platform/msgbox/modal_dialog_qt.h"
#include "platform/print/print_driver_qt.h"

namespace tessaly {
namespace {

using Choice = std::pair<const char*, int16_t>;

// Builds a box whose items carry their record value as item data. When current matches none of the
// choices, the first item stays selected, as Qt selects the first item added to an empty box: a
// resolution of 72 shows as 150 dpi, and confirming stores 150. The box has no parent yet; it gets
// one when its layout is put into the dialog.
QComboBox* ChoiceBox(std::initializer_list<Choice> choices, int16_t current) {
  auto* box = new QComboBox;
  for (const Choice& c : choices) {
    box->addItem(QString::fromUtf8(c.first), c.second);
    if (c.second == current) box->setCurrentIndex(box->count() - 1);
  }
  return box;
}

int16_t Chosen(const QComboBox* box) { return static_cast<int16_t>(box->currentData().toInt()); }

}  // namespace

int PromptBuiltInDeviceMode(HWND owner, const std::string& device, SetupChoices choices, DeviceMode& mode) {
  // A non-zero answer from the hook is the result, and no dialog is built.
  if (const int answered = HookedDeviceModeAnswer(mode)) return answered;
  QDialog dialog;
  dialog.setWindowTitle(QString::fromStdString(device) + " Setup");
  auto* form = new QFormLayout;
  QComboBox* paper = ChoiceBox({{"Letter", DMPAPER_LETTER}, {"Legal", DMPAPER_LEGAL}, {"A4", DMPAPER_A4}}, mode.paperSize);
  // These stay null when the device does not offer the choice. The null checks after the dialog
  // then leave the matching fields of mode as they came in.
  QComboBox* orientation = nullptr;
  QComboBox* resolution = nullptr;
  QComboBox* band = nullptr;
  QComboBox* format = nullptr;
  if (choices != SetupChoices::kPaper) {
    orientation = ChoiceBox({{"Portrait", DMORIENT_PORTRAIT}, {"Landscape", DMORIENT_LANDSCAPE}}, mode.orientation);
    form->addRow("&Orientation:", orientation);
  }
  form->addRow("&Paper:", paper);
  // The same condition is tested twice so that the rows come out as orientation, paper,
  // resolution.
  if (choices != SetupChoices::kPaper) {
    resolution = ChoiceBox({{"150 dpi", 150}, {"200 dpi", 200}, {"300 dpi", 300}, {"600 dpi", 600}, {"1200 dpi", 1200}},
                           mode.xResolution);
    form->addRow("&Resolution:", resolution);
  }
  if (choices == SetupChoices::kRaster) {
    band = ChoiceBox({{"None", 0}, {"64 rows", 64}, {"256 rows", 256}, {"512 rows", 512}, {"1024 rows", 1024}}, mode.bandHeight);
    format = ChoiceBox({{"PNG", kRasterPng}, {"PBM", kRasterPbm}}, mode.rasterFormat);
    form->addRow("&Bands:", band);
    form->addRow("&Format:", format);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The dialog owns this layout, and through it the form and the boxes, so all of them go when the
  // dialog leaves scope.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  // The boxes are read only after confirmation, so a cancelled dialog changes nothing in mode.
  if (RunModalQtDialog(owner, &dialog) != QDialog::Accepted) return IDCANCEL;
  mode.paperSize = Chosen(paper);
  if (orientation) mode.orientation = Chosen(orientation);
  // One choice sets both axes. A mode that came in with differing resolutions leaves with equal
  // ones.
  if (resolution) mode.xResolution = mode.yResolution = Chosen(resolution);
  if (band) mode.bandHeight = Chosen(band);
  if (format) mode.rasterFormat = Chosen(format);
  return IDOK;
}

}  // namespace tessaly
