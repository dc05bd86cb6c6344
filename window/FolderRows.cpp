/*
 * Adds three rows to the information page: read-only edits for the settings file and the capture
 * folder, and a button that opens that folder. A TFolderFiller, owned by the capture edit, refills
 * both edits each time that edit is shown. The edits therefore show SettingsFileName and
 * CaptureFolder as they are at that moment rather than when the page was built. The button also
 * reads CaptureFolder at the moment it is clicked.
 */
#include "FolderRows.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Folders.h"
#include "PageBuilder.h"
#include "Settings.h"

namespace {

// Fills its fields each time it is shown.
class TFolderFiller : public QObject {
 public:
  // Parented to the watched widget, so it is deleted along with it.
  TFolderFiller(QWidget* shown, QLineEdit* settings, QLineEdit* captures)
      : QObject(shown), FSettings(settings), FCaptures(captures) {
    shown->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      FSettings->setText(SettingsFileName());
      FCaptures->setText(CaptureFolder());
    }
    // The filter only reads the event; it passes the event on unchanged.
    return QObject::eventFilter(watched, event);
  }

 private:
  QLineEdit *FSettings, *FCaptures;
};

}  // namespace

void AddFolderRows(QVBoxLayout* page) {
  QLineEdit* settings = NewReadOnlyEdit("SettingsFileEdit");
  AddRow(page, QStringLiteral("設定ファイル"), settings);
  QLineEdit* captures = NewReadOnlyEdit("CaptureFolderEdit");
  AddRow(page, QStringLiteral("保存フォルダ"), captures);
  auto* open = new QPushButton(QStringLiteral("保存フォルダを開く"));
  open->setObjectName(QStringLiteral("OpenCaptureFolderButton"));
  QObject::connect(open, &QPushButton::clicked,
                   [] { QDesktopServices::openUrl(QUrl::fromLocalFile(CaptureFolder())); });
  AddRow(page, QString(), open);
  // The capture edit's Show event stands for the page being shown, since the edit is shown
  // whenever its page is.
  new TFolderFiller(captures, settings, captures);
}
