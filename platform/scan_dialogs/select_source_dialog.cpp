/*
 * Lets the user pick one of the sources that a caller's function lists, and returns its device
 * name, or nothing on cancel. RunSelectSourceDialog calls that function on a second thread while
 * the modal dialog runs on the calling one. The result comes back as a queued call to Fill, so the
 * widgets are touched on the dialog's own thread only, and Chosen is read once the dialog has
 * ended.
 */
#include "platform/scan_dialogs/select_source_dialog_qt.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <thread>

#include "platform/msgbox/modal_dialog_qt.h"

namespace tessaly {
namespace {

class SelectSourceDialog final : public QDialog {
public:
  explicit SelectSourceDialog(const std::string& preselected) : preselected_(preselected) {
    setObjectName(kSelectSourceDialogName);
    setWindowTitle("Select Source");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Sources:"));
    list_ = new QListWidget;
    list_->setObjectName(kSourceListName);
    list_->setMinimumWidth(420);
    layout->addWidget(list_);
    status_ = new QLabel("Looking for scanners...");
    status_->setObjectName(kSourceStatusName);
    layout->addWidget(status_);
    buttons_ = new QDialogButtonBox;
    select_ = buttons_->addButton("Select", QDialogButtonBox::AcceptRole);
    buttons_->addButton(QDialogButtonBox::Cancel);
    select_->setDefault(true);
    select_->setEnabled(false);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // Select follows the current row, so it stays disabled during the search and when nothing was
    // found.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { select_->setEnabled(row >= 0); });
  }

  void Fill(const std::vector<SourceListing>& sources) {
    sources_ = sources;
    list_->clear();
    // The first source is the default and the preselected name overrides it; if several entries
    // have that name, the last one wins.
    int chosen = sources.empty() ? -1 : 0;
    for (size_t i = 0; i < sources.size(); ++i) {
      list_->addItem(QString::fromStdString(SourceLine(sources[i])));
      if (sources[i].deviceName == preselected_) chosen = int(i);
    }
    status_->setText(sources.empty() ? "No scanners were found." : "");
    status_->setVisible(sources.empty());
    // Comes after the list is filled. The row change enables Select through the connection above,
    // so Enter accepts the default at once.
    list_->setCurrentRow(chosen);
    list_->setFocus();
  }

  // A row is also the index into sources_, as Fill adds the lines in that order; sorting the list
  // widget would break this.
  std::optional<std::string> Chosen() const {
    const int row = list_->currentRow();
    if (row < 0 || size_t(row) >= sources_.size()) return std::nullopt;
    return sources_[size_t(row)].deviceName;
  }

private:
  std::string preselected_;
  std::vector<SourceListing> sources_;
  QListWidget* list_ = nullptr;
  QLabel* status_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QPushButton* select_ = nullptr;
};

}  // namespace

// Empty parts leave no stray spaces or brackets: device "test:0" with only a model "tester" gives
// "test:0  tester".
std::string SourceLine(const SourceListing& source) {
  std::string line = source.deviceName;
  std::string description = source.vendor;
  if (!source.model.empty()) description += (description.empty() ? "" : " ") + source.model;
  if (!description.empty()) line += "  " + description;
  if (!source.type.empty()) line += " (" + source.type + ")";
  return line;
}

std::optional<std::string> RunSelectSourceDialog(HWND parent, const std::string& preselected,
                                                 std::function<std::vector<SourceListing>()> list) {
  SelectSourceDialog dialog(preselected);
  SelectSourceDialog* target = &dialog;
  // The device search may take seconds (USB and network probes); the dialog
  // stays live meanwhile and fills when it ends. The dialog outlives the
  // thread; a fill still queued when it goes is dropped with it.
  std::thread search([list, target] {
    // Runs outside the user-interface thread, so the function passed in must not touch widgets.
    std::vector<SourceListing> sources = list();
    QMetaObject::invokeMethod(target, [target, sources] { target->Fill(sources); }, Qt::QueuedConnection);
  });
  const int result = RunModalQtDialog(parent, &dialog);
  // The thread holds a pointer to the local dialog, so it has to end before this function returns.
  // After an early Cancel this waits until the search is over.
  search.join();
  return result == QDialog::Accepted ? dialog.Chosen() : std::nullopt;
}

}  // namespace tessaly
