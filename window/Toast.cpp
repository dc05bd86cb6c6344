/*
 * Builds a frame holding a wrapping label and an open-folder button, with a single-shot timer that
 * hides it ShownMs after each Show. Show fits the frame to the area's width less a margin each
 * side, takes the height the wrapped text needs and sets it on the area's bottom edge; Message is
 * empty while hidden.
 */
#include "Toast.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "WindowStyle.h"

namespace {
constexpr int Margin = 12;
}  // namespace

TToast::TToast(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Toast"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(10, 6, 6, 6);
  row->setSpacing(8);
  FText = new QLabel(this);
  FText->setObjectName(QStringLiteral("ToastText"));
  FText->setWordWrap(true);
  // Plain text, so angle brackets in a message are shown as written rather than read as markup.
  FText->setTextFormat(Qt::PlainText);
  FText->setFont(WindowStyle::Font(12));
  FOpenButton = new QPushButton(QStringLiteral("フォルダを開く"), this);
  FOpenButton->setObjectName(QStringLiteral("ToastOpenFolder"));
  FOpenButton->setCursor(Qt::PointingHandCursor);
  FOpenButton->setFocusPolicy(Qt::NoFocus);
  connect(FOpenButton, &QPushButton::clicked, this, [this] { OpenFolder(); });
  row->addWidget(FText, 1);
  row->addWidget(FOpenButton, 0, Qt::AlignVCenter);
  FHide = new QTimer(this);
  FHide->setSingleShot(true);
  FHide->setInterval(ShownMs);
  connect(FHide, &QTimer::timeout, this, &QWidget::hide);
  hide();
}

void TToast::Show(const QString& message, const QString& folder, const QRect& area) {
  FText->setText(message);
  FFolder = folder;
  FOpenButton->setVisible(!folder.isEmpty());
  const int width = std::max(1, area.width() - 2 * Margin);
  setFixedWidth(width);
  // For an area 600 wide the toast is 576 wide at x = left + 12; a layout without height-for-width
  // answers -1, so the size hint's height is used.
  const int height = layout()->heightForWidth(width) > 0 ? layout()->heightForWidth(width) : sizeHint().height();
  setFixedHeight(height);
  move(area.left() + Margin, area.bottom() + 1 - Margin - height);
  show();
  raise();
  FHide->start();  // a new message has its own few seconds
}

QString TToast::Message() const { return isHidden() ? QString() : FText->text(); }

void TToast::OpenFolder() const { QDesktopServices::openUrl(QUrl::fromLocalFile(FFolder)); }
