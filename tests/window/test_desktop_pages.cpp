// What the window shows and does of the desktop's ways: the folders on the information page, and the
// log-in switch that writes and removes the autostart entry of a config home of the test's own.

#include <QDir>
#include <QLineEdit>

#include "Autostart.h"
#include "Settings.h"
#include "Switch.h"
#include "WindowTesting.h"

namespace {

class DesktopPages : public TWindowTest {
 protected:
  void SetUp() override {
    TWindowTest::SetUp();
    FSavedConfigHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", FConfigHome.path().toUtf8());
  }
  void TearDown() override {
    qputenv("XDG_CONFIG_HOME", FSavedConfigHome);
    TWindowTest::TearDown();
  }
  QTemporaryDir FConfigHome;
  QByteArray FSavedConfigHome;
};

}  // namespace

TEST_F(DesktopPages, InformationPageNamesTheSettingsFileAndTheCaptures) {
  auto form = NewForm();
  form->show();
  form->TabButtonClick(3);  // the information page: its rows are filled as it comes into view
  EXPECT_EQ(Child<QLineEdit>(form.get(), "SettingsFileEdit")->text(), IniPath());
  EXPECT_EQ(Child<QLineEdit>(form.get(), "CaptureFolderEdit")->text(), QDir::cleanPath(FilePath("Capture")));
}

TEST_F(DesktopPages, LoginSwitchFollowsAndWritesTheAutostartEntry) {
  const QString entry = AutostartFileName(FConfigHome.path());
  {
    auto form = NewForm();
    auto* login = Child<TSwitch>(form.get(), "AutostartSwitch");
    EXPECT_FALSE(login->isChecked());
    login->click();
    ASSERT_TRUE(AutostartEnabled(entry));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("Exec=" + ExecArgument(QCoreApplication::applicationFilePath()) + " --minimized\n"))
        << text.toStdString();
  }
  // A later start shows the entry that is there, and switching off removes it.
  auto form = NewForm();
  auto* login = Child<TSwitch>(form.get(), "AutostartSwitch");
  EXPECT_TRUE(login->isChecked());
  login->click();
  EXPECT_FALSE(AutostartEnabled(entry));
}
