/*
 * Runs the unit download and the password change of PopupController against a scripted peer. A
 * download goes from the progress popup to a Student.download request, on to the package at the
 * address in the reply, and ends with the files unpacked and one DOWNLOAD_UNZIP_COMPLETE event.
 * Tests set the peer's answer and packages before the request goes out. Where the moment of a
 * reply matters, the peer stays silent and the test dispatches the reply itself, before or after a
 * cancel.
 */
#include "base/messager.h"
#include "records/data_manager.h"
#include "shell/popup_controller.h"
#include "support/environment.h"
#include "sync_peer.h"
#include "sync_support.h"

#include <QDirIterator>

#include <gtest/gtest.h>

#include <zip.h>

namespace oralnest {
namespace {

// The unit number in the name matches the unitId that SetUp stores.
const QString PACKAGE = "curriculum_2_book_6_unit_580.zip";
// The package's name without ".zip"; the unit is unpacked into a folder of this name.
const QString UNIT_FOLDER = "curriculum_2_book_6_unit_580";

/// A real zip, written by libzip.
QByteArray makeZip(const std::vector<std::pair<QString, QByteArray>>& entries) {
    const QString path = test::scratchDir().filePath("made.zip");
    int error = 0;
    // Every call uses the same path, and ZIP_TRUNCATE drops the archive of the call before, so no
    // old entry gets into the new one.
    zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the bytes with the caller. libzip reads them only when the archive is
        // closed, so the entries have to live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    // The archive is written out here, which is why the file is read back only afterwards.
    zip_close(archive);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

/// Every file below the folder, by its relative path.
QStringList filesIn(const QDir& folder) {
    QStringList files;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << folder.relativeFilePath(it.next());
    // The iterator promises no order, and the tests compare whole lists.
    files.sort();
    return files;
}

class PopupControllerTest : public test::SyncTest {
protected:
    void SetUp() override {
        SyncTest::SetUp();
        peer.use();
        StateManager::studentId = 7;
        StateManager::unitId = 580;
        PopupManager::controller = std::make_unique<PopupController>();
        // Counts the announcements instead of noting just one, so that a second for the same unit
        // would show.
        Messager::getInstance().addEventListener(PopupEvent::DOWNLOAD_UNZIP_COMPLETE, owner,
                                                 [this] { ++unpacked; });
        // One entry lies in a subfolder, so unpacking has to create "audio" as well.
        unitZip = makeZip({{"map.xml", "<map/>"}, {"1.xml", "<lesson/>"}, {"audio/1.mp3", "ID3"}});
    }
    void TearDown() override {
        // The controller goes while the peer and the popups' stage are still there.
        PopupManager::controller.reset();
        SyncTest::TearDown();
    }

    /// The server's address reply for the unit: the package in the peer's folder, with a query behind it.
    void answerWithPackage(const QString& address) {
        // The address is captured by value because the peer calls this long after the function has
        // returned. Services other than Student.download get a plain success.
        peer.answer = [address](const test::ScriptedPeer::Call& call) {
            return test::ScriptedPeer::Answer{call.service == "Student.download"
                                                  ? test::ScriptedPeer::reply(0, AmfObject{{"url", address}})
                                                  : test::ScriptedPeer::reply(0)};
        };
    }
    // The query must not reach the file name: the unit is expected in a folder without "?v=3".
    QString packageAddress() const { return peer.base().toString() + "packages/" + PACKAGE + "?v=3"; }

    /// Taps "下载" on the download question; the progress popup is then on top.
    Popup* startDownload() {
        PopupManager::showDownloadPopup();
        stage->tapButton(*stage->top(), "下载");
        return stage->top();
    }

    /// The progress popup, handed to the controller as the download question's "下载" does.
    static Popup* openProgress() {
        Popup* progress = PopupManager::showDownloadProgressPopup();
        PopupManager::controller->download(*progress);
        return progress;
    }

    static QDir resource() { return DataManager::getResourceDir(); }

    test::ScriptedPeer peer;
    Owner owner;
    int unpacked = 0;
    QByteArray unitZip;
};

TEST_F(PopupControllerTest, UnpacksTheUnitAndAnnouncesItOnce) {
    // 206, partial content, has to count as a success just like 200.
    for (const int status : {200, 206}) {
        SCOPED_TRACE(status);
        unpacked = 0;
        peer.calls.clear();
        resource().removeRecursively();
        // A file with the package's name is already there when the download starts. It must
        // neither spoil the new package nor remain, as the list of files below shows.
        test::writeFile(resource().filePath(PACKAGE), "left from an earlier try");
        peer.packages[PACKAGE] = {unitZip, status};
        answerWithPackage(packageAddress());

        Popup* progress = startDownload();
        ASSERT_EQ(progress->kind(), Popup::PROGRESS);
        // The weak handle can still be asked after the popup is gone, when the plain pointer could
        // not.
        Weak<Popup> held(progress);
        ASSERT_TRUE(test::waitUntil([&] { return unpacked > 0; }));
        // The wait ends at the first announcement; settling gives a surplus one time to arrive
        // before the count is checked.
        test::settle();

        ASSERT_EQ(peer.callsOf("Student.download").size(), 1u);
        EXPECT_EQ(peer.callsOf("Student.download")[0].argument["memberId"].toInt(0), 7);
        EXPECT_EQ(peer.callsOf("Student.download")[0].argument["unitId"].toInt(0), 580);
        // Only the three unpacked files may be left, so the zip itself has to be removed after
        // unpacking.
        EXPECT_EQ(filesIn(resource()), (QStringList{UNIT_FOLDER + "/1.xml", UNIT_FOLDER + "/audio/1.mp3",
                                                    UNIT_FOLDER + "/map.xml"}));
        EXPECT_EQ(unpacked, 1);
        // The list closes the progress popup once it has shown the unit.
        EXPECT_TRUE(held);
        PopupManager::controller->hidePopup();
        test::settle();
        EXPECT_FALSE(held);
        EXPECT_FALSE(PopupManager::isShowing());
    }
}

// Every way a download can fail ends alike: the progress popup closes, "网络超时，请重新下载！" shows,
// nothing is left in "resource/" and nothing is announced.
TEST_F(PopupControllerTest, AFailedDownloadClosesTheProgressAndSaysSo) {
    struct Case {
        const char* what;
        std::optional<test::ScriptedPeer::File> package;
        bool refused = false;
        bool withoutAddress = false;
    };
    // An absent package leaves the peer without a file of that name. In the last two cases the zip
    // is good, so the failure comes from the reply alone: one has an error number, the other an
    // empty address.
    const std::vector<Case> cases{
        {"no such package (404)", std::nullopt},
        {"a server error", test::ScriptedPeer::File{"oops", 500}},
        {"not a zip", test::ScriptedPeer::File{"this is not a zip at all"}},
        {"an entry that climbs out of the unit", test::ScriptedPeer::File{makeZip({{"../escape.txt", "x"}})}},
        {"the server refuses the unit", test::ScriptedPeer::File{unitZip}, true},
        {"a reply without an address", test::ScriptedPeer::File{unitZip}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        peer.packages.clear();
        if (c.package)
            peer.packages[PACKAGE] = *c.package;
        answerWithPackage(c.withoutAddress ? QString() : packageAddress());
        // Comes after answerWithPackage() because it replaces the whole answer.
        if (c.refused)
            peer.answer = [](const test::ScriptedPeer::Call&) {
                return test::ScriptedPeer::Answer{test::ScriptedPeer::reply(1)};
            };
        Weak<Popup> progress(openProgress());
        // A fixed wait, since the checks below are also about things that must not happen and so
        // offer no condition to wait for.
        test::wait(1s);
        EXPECT_FALSE(progress);
        EXPECT_EQ(shownPopup(), PopupController::DOWNLOAD_FAILED);
        EXPECT_EQ(PopupManager::popups().size(), 1u);
        EXPECT_TRUE(filesIn(resource()).isEmpty()) << filesIn(resource()).join(", ").toStdString();
        // From the unit's folder "../escape.txt" leads into the resource folder, which the list
        // above covers; this looks in the scratch folder itself.
        EXPECT_FALSE(QFileInfo::exists(test::scratchDir().filePath("escape.txt")));
        EXPECT_EQ(unpacked, 0);
        // The next case expects a single popup, so the message of this one is closed.
        PopupManager::close(*stage->top());
    }
}

TEST_F(PopupControllerTest, ACancelLeavesNothingBehind) {
    // During the transfer.
    peer.packages[PACKAGE] = {unitZip, 200, true};
    answerWithPackage(packageAddress());
    Popup* progress = startDownload();
    // The cancel is held back until the request has reached the peer, so that it meets a download
    // under way.
    ASSERT_TRUE(test::waitUntil([&] { return peer.callsOf("Student.download").size() == 1; }));
    stage->tapButton(*progress, "取消");
    test::wait(1s);
    EXPECT_FALSE(PopupManager::isShowing());
    EXPECT_TRUE(filesIn(resource()).isEmpty());
    EXPECT_EQ(unpacked, 0);

    // Before the address reply: the reply, when it comes, starts nothing.
    peer.packages[PACKAGE] = {unitZip};
    // The peer does not answer, so the reply dispatched after the cancel is the only one. The
    // package is there to be fetched, and a download started by mistake would leave files.
    peer.answer = [](const test::ScriptedPeer::Call&) { return test::ScriptedPeer::Answer::silence(); };
    progress = openProgress();
    stage->tapButton(*progress, "取消");
    Messager::getInstance().dispatchEvent(
        ServiceEvent::DOWNLOAD_COMPLETE,
        ServiceEvent{ServiceEvent::DOWNLOAD_COMPLETE.name,
                     test::ScriptedPeer::reply(0, AmfObject{{"url", packageAddress()}})});
    test::wait(1s);
    EXPECT_FALSE(PopupManager::isShowing());
    EXPECT_TRUE(filesIn(resource()).isEmpty());
    EXPECT_EQ(unpacked, 0);
}

TEST_F(PopupControllerTest, ALateReplyForACancelledUnitStartsNothing) {
    const QString other = "curriculum_2_book_6_unit_581.zip";
    peer.packages[PACKAGE] = {unitZip};
    // Both packages can be fetched, so a start on the wrong one would leave files instead of
    // failing unseen.
    peer.packages[other] = {unitZip};
    peer.answer = [](const test::ScriptedPeer::Call&) { return test::ScriptedPeer::Answer::silence(); };
    stage->tapButton(*openProgress(), "取消");
    // The request takes its unit from StateManager, so the id changes before the second download
    // opens.
    StateManager::unitId = 581;
    Weak<Popup> progress(openProgress());

    // The two replies differ only in the file their address names, so that is all the controller
    // has to tell unit 580's from 581's.
    const auto reply = [&](const QString& file) {
        Messager::getInstance().dispatchEvent(
            ServiceEvent::DOWNLOAD_COMPLETE,
            ServiceEvent{ServiceEvent::DOWNLOAD_COMPLETE.name,
                         test::ScriptedPeer::reply(
                             0, AmfObject{{"url", peer.base().toString() + "packages/" + file}})});
        test::wait(1s);
    };
    reply(PACKAGE); // unit 580's, cancelled
    EXPECT_TRUE(filesIn(resource()).isEmpty());
    EXPECT_EQ(unpacked, 0);
    reply(other);
    EXPECT_EQ(unpacked, 1);
    // As after any finished download, the popup stays open until it is hidden.
    EXPECT_TRUE(progress);
    EXPECT_TRUE(QFileInfo::exists(resource().filePath("curriculum_2_book_6_unit_581/map.xml")));
    EXPECT_FALSE(QFileInfo::exists(resource().filePath(UNIT_FOLDER)));
}

class PasswordTest : public PopupControllerTest {
protected:
    // Input 0 is the old password, 1 the new one and 2 its repetition. Nothing is sent until the
    // form is confirmed or handed to the controller.
    Popup* fill(const QString& old, const QString& fresh, const QString& again) {
        Popup* form = PopupManager::showPasswordPopup();
        form->input(0)->setText(old);
        form->input(1)->setText(fresh);
        form->input(2)->setText(again);
        return form;
    }
    // Gives every service the same reply: 0 accepts the change, and 1 refuses it.
    void answerPassword(int errNo) {
        peer.answer = [errNo](const test::ScriptedPeer::Call&) {
            return test::ScriptedPeer::Answer{test::ScriptedPeer::reply(errNo)};
        };
    }
};

TEST_F(PasswordTest, AcceptedChangeClosesTheFormAndSaysSo) {
    answerPassword(0);
    Weak<Popup> form(fill("old123", "new456", "new456"));
    stage->tapButton(*form, "确定");
    test::settle();
    ASSERT_EQ(peer.callsOf("Student.reset_password").size(), 1u);
    const AmfValue argument = peer.callsOf("Student.reset_password")[0].argument;
    EXPECT_EQ(argument["memberId"].toInt(0), 7);
    // The old and the new password differ, so a mix-up of the two fields would show here.
    EXPECT_EQ(argument["password"].toText(), "new456");
    EXPECT_EQ(argument["oldpassword"].toText(), "old123");
    EXPECT_FALSE(form);
    EXPECT_EQ(shownPopup(), "修改密码成功");
}

TEST_F(PasswordTest, RefusedChangeKeepsTheFormWithItsRedLine) {
    answerPassword(1);
    Popup* form = fill("old123", "new456", "new456");
    Weak<Popup> held(form);
    stage->tapButton(*form, "确定");
    test::settle();
    // Stops the test if the form has been closed, because the next lines use the plain pointer.
    ASSERT_TRUE(held);
    EXPECT_EQ(form->validateMsg(), PopupController::RESET_FAILED);
    EXPECT_EQ(stage->top(), form);
}

TEST_F(PasswordTest, AReplyAfterCancelShowsNothing) {
    peer.answer = [](const test::ScriptedPeer::Call&) { return test::ScriptedPeer::Answer::silence(); };
    Popup* form = fill("old123", "new456", "new456");
    // Sends the request without a tap, so the form is still open for the cancel. The reply then
    // comes when the form is gone and must neither bring it back nor report a success.
    PopupManager::controller->resetPassword(*form);
    stage->tapButton(*form, "取消");
    Messager::getInstance().dispatchEvent(
        ServiceEvent::RESET_PASSWORD_COMPLETE,
        ServiceEvent{ServiceEvent::RESET_PASSWORD_COMPLETE.name, test::ScriptedPeer::reply(0)});
    test::settle();
    EXPECT_FALSE(PopupManager::isShowing());
    EXPECT_TRUE(PopupManager::popups().empty());
}

} // namespace
} // namespace oralnest
