/*
 * Tests TReplayFolder, which answers request paths from the files of a recorded service folder,
 * and TReplayServer, which serves such a folder over HTTP. The fixture writes three service files
 * and a hand-written note into one temporary folder, and one file into a second temporary folder
 * outside it. The tests check the status, body and content type for each path, and check that
 * paths leading out of the folder are refused. They also check how the first second is read from
 * file names, and that a recording folder stands for its service subfolder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DateTime.h"
#include "Http.h"
#include "ReplayServer.h"

namespace {

const QString ImagePath = "/data/map_img/RealTimeImg/jma_s/20261212/20261212120103.jma_s.gif";
const QString EEWPath = "/webservice/hypo/eew/20261212120100.json";
const QString NotAnImagePath = "/data/map_img/PSWaveImg/eew/20261212/20261212120105.eew.gif";

class ReplayFolder : public ::testing::Test {
 protected:
  // The file under Outside gives the traversal and link cases a real target that must still be
  // refused.
  void SetUp() override {
    Put(Folder.path(), ImagePath, "GIF89a the image");
    Put(Folder.path(), EEWPath, "{\"report_id\": \"\"}");
    Put(Folder.path(), NotAnImagePath, "no picture at all");
    Put(Folder.path(), "/notes.txt", "written by hand");
    Put(Outside.path(), "/secret.gif", "GIF89a not for the server");
  }
  // A fatal assertion inside this void helper returns only from Put, so a failed write marks the
  // test failed while SetUp carries on.
  static void Put(const QString& root, const QString& path, const QByteArray& bytes) {
    const QString file = root + path;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }

  // QTemporaryDir deletes both folders when the fixture is destroyed.
  QTemporaryDir Folder, Outside;
};

TEST_F(ReplayFolder, EachFileAnswersItsOwnPathAndNothingElseIsThere) {
  // A symbolic link inside the folder that points at the outside file; Answer must not follow it
  // out of the folder.
  ASSERT_TRUE(QFile::link(Outside.filePath("secret.gif"), Folder.filePath("data/link.gif")));
  const TReplayFolder folder(Folder.path());
  // The expected content type follows the file extension alone: .gif gives image/gif, .json gives
  // UTF-8 JSON, and anything else gives octet-stream. That is why a .gif that is not an image is
  // still served as image/gif.
  struct TCase {
    QString Path;
    int Status;
    QByteArray Body;
    QString Type;
  } cases[] = {
      {ImagePath, 200, "GIF89a the image", "image/gif"},
      {EEWPath, 200, "{\"report_id\": \"\"}", "application/json; charset=utf-8"},
      {NotAnImagePath, 200, "no picture at all", "image/gif"},  // sent as it is: the client judges it
      {"/notes.txt", 200, "written by hand", "application/octet-stream"},
      {"/webservice/hypo/eew/20261212120101.json", 404, {}, {}},
      {"/data/map_img", 404, {}, {}},
      {"/", 404, {}, {}},
      {"/data/../../secret.gif", 404, {}, {}},
      {"/data/link.gif", 404, {}, {}},  // a link out of the folder
  };
  for (const TCase& c : cases) {
    const TAnswer answer = folder.Answer(c.Path);
    EXPECT_EQ(answer.Status, c.Status) << c.Path.toStdString();
    // For answers other than 200 only the status is compared.
    if (c.Status != 200) continue;
    EXPECT_EQ(answer.Body, c.Body) << c.Path.toStdString();
    EXPECT_EQ(answer.ContentType, c.Type) << c.Path.toStdString();
  }
}

TEST_F(ReplayFolder, FirstSecondComesFromTheFileNames) {
  // The earliest time found in the file names is the EEW document's 12:01:00, ahead of the image's
  // 12:01:03 and the P/S-wave file's 12:01:05; notes.txt carries no time and is ignored.
  EXPECT_EQ(TReplayFolder(Folder.path()).FirstSecond(), EncodeDateTime(2026, 12, 12, 12, 1, 0));

  QTemporaryDir empty, unnamed;
  Put(unnamed.path(), "/notes.txt", "x");
  // 20261399999999 has month 13, so it is not a valid time and must not count as the first second.
  Put(unnamed.path(), "/webservice/hypo/eew/20261399999999.json", "not a time");
  // An empty folder, a folder whose names hold no valid time, and a folder that does not exist all
  // give no first second, and the missing folder answers 404 rather than failing.
  EXPECT_FALSE(TReplayFolder(empty.path()).FirstSecond());
  EXPECT_FALSE(TReplayFolder(unnamed.path()).FirstSecond());
  EXPECT_FALSE(TReplayFolder(empty.filePath("missing")).FirstSecond());
  EXPECT_EQ(TReplayFolder(empty.filePath("missing")).Answer(ImagePath).Status, 404);
}

// The folder of one recording holds the service folder: either may be given.
TEST_F(ReplayFolder, RecordingFolderStandsForItsServiceFolder) {
  QTemporaryDir capture;
  Put(capture.path(), "/20261212120110/service" + EEWPath, "{}");
  Put(capture.path(), "/20261212120110/screenshot.png", "png");
  // Given the recording folder, Folder() reports its service subfolder and request paths resolve
  // inside that subfolder.
  const TReplayFolder recording(capture.filePath("20261212120110"));
  EXPECT_EQ(recording.Folder(), capture.filePath("20261212120110/service"));
  EXPECT_EQ(recording.Answer(EEWPath).Status, 200);
}

TEST_F(ReplayFolder, ServerAnswersHeadAndGetLikeTheService) {
  // Start gives an empty handle on failure; MonitorHost supplies the host and port used to build
  // the URLs.
  auto server = TReplayServer::Start(Folder.path());
  ASSERT_TRUE(server);
  const QString base = "http://" + server->MonitorHost();
  THTTPClient client;
  EXPECT_EQ(client.Head(base + ImagePath).StatusCode, 200);
  EXPECT_EQ(client.Head(base + "/data/map_img/RealTimeImg/jma_s/20261212/20261212120104.jma_s.gif").StatusCode, 404);
  QByteArray body;
  // The query string is ignored when the file is matched, so the EEW document is found by its path
  // alone.
  const THTTPResult eew = client.Get(base + EEWPath + "?jQuery(20261212120100)", body, EEWDocumentMaxBytes);
  EXPECT_EQ(eew.StatusCode, 200);
  EXPECT_EQ(body, "{\"report_id\": \"\"}");
  // The base map, which no recording holds, comes from the simulated service.
  body.clear();
  // Paths that the folder does not hold can still be answered by the simulated service.
  EXPECT_EQ(client.Get(base + "/data/map_img/CommonImg/base_map_b.gif", body, PictureMaxBytes).StatusCode, 200);
  EXPECT_TRUE(body.startsWith("GIF89a"));
  server->Stop();

  QString error;
  // Starting on a missing folder fails and writes a message naming that folder into error.
  EXPECT_FALSE(TReplayServer::Start(Folder.filePath("missing"), &error));
  EXPECT_TRUE(error.contains("missing")) << error.toStdString();
}

}  // namespace
