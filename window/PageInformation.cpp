// Page 3: the access counters, the clock, the program and the state of the services.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FailureText.h"
#include "FolderRows.h"
#include "Folders.h"
#include "Hosts.h"
#include "MainForm.h"
#include "PageBuilder.h"

void TMainForm::BuildInformationPage(QVBoxLayout* page) {
  AddSection(page, QStringLiteral("アクセス"));
  QGridLayout* counters = AddFieldGrid(page);
  // Each entry holds the address of the form's member, so the loop stores each new edit where the
  // form expects it.
  struct TField {
    QLineEdit** Edit;
    const char* Name;
    const char* Label;
  };
  // Ten counters, two to a row in this order: 取得 and エラー on row 0, リトライ and 要求 on row 1, and so
  // on.
  const TField fields[] = {{&Edit9, "Edit9", "取得"},      {&Edit7, "Edit7", "エラー"}, {&Edit8, "Edit8", "リトライ"},
                           {&Edit18, "Edit18", "要求"},    {&Edit17, "Edit17", "画像"}, {&Edit21, "Edit21", "EEW"},
                           {&Edit22, "Edit22", "予想"},    {&Edit23, "Edit23", "PS波"}, {&Edit20, "Edit20", "観測点数"},
                           {&Edit24, "Edit24", "全色探索"}};
  int index = 0;
  for (const TField& field : fields) {
    *field.Edit = NewReadOnlyEdit(field.Name);
    (*field.Edit)->setAlignment(Qt::AlignRight);
    // The running index decides the cell through AddGridField's index / 2 and index % 2.
    AddGridField(counters, index++, QString::fromUtf8(field.Label), *field.Edit);
  }
  Edit32 = NewReadOnlyEdit("Edit32");
  Edit32->setAlignment(Qt::AlignRight);
  AddRow(page, QStringLiteral("観測点の描画時間"), Edit32, QStringLiteral("msec"));

  AddSection(page, QStringLiteral("時刻合わせ (NTP)"));
  QGridLayout* clock = AddFieldGrid(page);
  Edit10 = NewReadOnlyEdit("Edit10");
  Edit11 = NewReadOnlyEdit("Edit11");
  Edit13 = NewReadOnlyEdit("Edit13");
  // Three clock fields: time and offset on row 0, the count alone on the left of row 1.
  AddGridField(clock, 0, QStringLiteral("時刻"), Edit10);
  AddGridField(clock, 1, QStringLiteral("時差"), Edit11);
  AddGridField(clock, 2, QStringLiteral("回数"), Edit13);

  AddSection(page, QStringLiteral("アプリ"));
  Edit30 = NewReadOnlyEdit("Edit30");
  AddRow(page, QStringLiteral("アプリ名"), Edit30);
  Edit31 = NewReadOnlyEdit("Edit31");
  AddRow(page, QStringLiteral("アプリフォルダ"), Edit31);
  AddFolderRows(page);
  // The label is empty here. ShowServiceState fills it in, or hides it.
  UnconfiguredLabel = AddNote(page, QString(), "warning");
  UnconfiguredLabel->setObjectName(QStringLiteral("UnconfiguredLabel"));

  AddSection(page, QStringLiteral("ご注意"));
  QLabel* disclaimer = AddNote(
      page,
      QStringLiteral(
          "このアプリは、防災科学技術研究所（NIED）が公開しているリアルタイムの観測画像と"
          "緊急地震速報の情報を取得し、アプリ独自の読み取りで表示するものです。表示は参考情報であり、気象庁などの公式の"
          "予報・警報ではありません。身の安全は公式の情報で確かめてください。"));
  disclaimer->setObjectName(QStringLiteral("DisclaimerLabel"));
}

// Collects the services whose host is empty and judges the monitor silent when it is configured
// and FStaleSeconds is positive, for example 30 seconds. Both findings go into UnconfiguredLabel,
// one per line, and the label is hidden when there are none.
void TMainForm::ShowServiceState() {
  const THosts hosts = Hosts();
  QStringList missing;
  if (hosts.Monitor.isEmpty()) missing << QStringLiteral("モニタサービス");
  if (hosts.Address.isEmpty()) missing << QStringLiteral("住所検索");
  if (hosts.Mesh.isEmpty()) missing << QStringLiteral("地盤情報 (J-SHIS)");
  if (hosts.Logo.isEmpty()) missing << QStringLiteral("ロゴ");
  if (hosts.Ntp.isEmpty()) missing << QStringLiteral("NTP サーバー");
  const bool silent = !hosts.Monitor.isEmpty() && FStaleSeconds > 0;
  const QString monitor = QStringLiteral("モニタサービス (%1)").arg(hosts.Monitor);
  QStringList lines;
  if (!missing.isEmpty()) lines << QStringLiteral("未設定のサービス: ") + missing.join(QStringLiteral("、"));
  if (silent) lines << QStringLiteral("応答のないサービス: ") + monitor;
  // Lines are joined with a newline, so an unconfigured list and a silent monitor each take a line
  // of their own.
  UnconfiguredLabel->setText(lines.join(u'\n'));
  UnconfiguredLabel->setVisible(!lines.isEmpty());

  // An unconfigured monitor wins over silence. A silent monitor's message appends the user-facing
  // failure text only when a failure was recorded.
  if (hosts.Monitor.isEmpty()) {
    NoServiceLabel->setText(QStringLiteral(
        "モニタサービスが設定されていないため、観測データを表示できません。\n\n"
        "下のパネルの「設定」ページにある「接続先」でサービスのホストを入力し、アプリを再起動してください。"));
  } else if (silent) {
    const QString failure = FAcquisition->MonitorFailure();
    NoServiceLabel->setText(monitor + QStringLiteral(" から応答がありません（%1 秒）。").arg(FStaleSeconds) +
                            (failure.isEmpty() ? QString() : QStringLiteral("\n\n") + FailureForUser(failure)));
  }
  // When the monitor is configured and answering, the label is hidden and its last text is kept.
  NoServiceLabel->setVisible(hosts.Monitor.isEmpty() || silent);
}
