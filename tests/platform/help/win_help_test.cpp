/*
 * Checks that WinHelp requests end up as HTML pages in a single Qt viewer window, or as a message
 * box when the pages are missing. A help file name is mapped to a page folder, the page is loaded
 * into the text browser that HelpViewer() returns, and later requests reuse that browser. The
 * viewer, the help folder and the recorded message boxes outlive a single call, so the fixture
 * resets them around each test. Closing takes effect through a deferred delete, which the tests
 * deliver by hand before they look at HelpViewer() again.
 */
#include "platform/help/win_help.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAction>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest/QTest>

#include "platform/base/message_box_codes.h"
#include "platform/help/help_viewer_qt.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_app.h"

namespace tessaly {
namespace {

const std::string kPages = std::string(TESSALY_SOURCE_DIR) + "/tests/platform/help/pages";

class WinHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
    ResetHelp();
    ResetMessageBoxes();
    // The folder is set after ResetHelp, so the reset cannot undo it.
    SetHelpFolder(kPages);
  }
  void TearDown() override {
    ResetHelp();
    ResetMessageBoxes();
  }
};

TEST_F(WinHelpTest, AHelpFileNameStandsForItsPageFolder) {
  // Only the last path component counts, after either kind of slash; it loses its extension and is
  // lowered, so ORVANDEL.HLP becomes orvandel.
  EXPECT_EQ(HelpPagePath("C:\\TESSALY\\ORVANDEL.HLP"), kPages + "/orvandel/index.html");
  EXPECT_EQ(HelpPagePath("/opt/tessaly/ORVANDEL.HLP"), kPages + "/orvandel/index.html");
  EXPECT_EQ(HelpPagePath("WINHELP.HLP"), kPages + "/winhelp/index.html");
  // An empty folder selects the default, the help folder beside the executable.
  SetHelpFolder("");
  EXPECT_EQ(HelpPagePath("ORVANDEL.HLP"),
            QCoreApplication::applicationDirPath().toStdString() + "/help/orvandel/index.html");
}

TEST_F(WinHelpTest, IndexShowsTheIndexPageAndQuitClosesTheViewer) {
  ASSERT_TRUE(WinHelp(HWND{}, "/opt/tessaly/ORVANDEL.HLP", HELP_INDEX, 0));
  QTextBrowser* viewer = HelpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->documentTitle(), "Tessaly Help");
  EXPECT_EQ(viewer->window()->windowTitle(), "Tessaly Help - Help");
  EXPECT_TRUE(viewer->toPlainText().contains("Contents"));

  // Relative links work.
  viewer->setSource(QUrl("second.html"));
  EXPECT_TRUE(viewer->toPlainText().contains("The second page."));

  // A second request reuses the window and goes back to the index.
  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_CONTENTS, 0));
  EXPECT_EQ(HelpViewer(), viewer);
  EXPECT_EQ(viewer->documentTitle(), "Tessaly Help");

  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_QUIT, 0));
  // A deferred delete normally waits for the event loop, which this test does not run. Delivering
  // it here lets the viewer go before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HelpViewer(), nullptr);
  EXPECT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_QUIT, 0));  // nothing open: still fine
}

// The window's Back and Forward buttons go through the pages it showed,
// also across help requests.
TEST_F(WinHelpTest, BackAndForwardGoThroughThePagesShown) {
  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_INDEX, 0));
  QTextBrowser* viewer = HelpViewer();
  ASSERT_NE(viewer, nullptr);
  QAction* back = nullptr;
  QAction* forward = nullptr;
  // The actions are found by their label, so renaming a button makes the ASSERT_NE checks below
  // fail.
  for (QAction* action : viewer->window()->findChild<QToolBar*>()->actions()) {
    if (action->text() == "Back") back = action;
    if (action->text() == "Forward") forward = action;
  }
  ASSERT_NE(back, nullptr);
  ASSERT_NE(forward, nullptr);
  EXPECT_FALSE(back->isEnabled());
  viewer->setSource(viewer->source().resolved(QUrl("second.html")));  // a link followed
  ASSERT_TRUE(back->isEnabled());
  back->trigger();
  EXPECT_EQ(viewer->documentTitle(), "Tessaly Help");
  ASSERT_TRUE(forward->isEnabled());
  forward->trigger();
  EXPECT_TRUE(viewer->toPlainText().contains("The second page."));
  // A request for another help file joins the same history. The order is now index, second page,
  // Using Help, so one step back gives the second page and not the index.
  ASSERT_TRUE(WinHelp(HWND{}, "WINHELP.HLP", HELP_INDEX, 0));
  EXPECT_EQ(viewer->documentTitle(), "Using Help");
  back->trigger();
  EXPECT_TRUE(viewer->toPlainText().contains("The second page."));
}

// Without a window manager the viewer has no title bar to close it by: its
// own Close button and the Esc key close it.
TEST_F(WinHelpTest, CloseButtonAndEscapeCloseTheViewer) {
  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_INDEX, 0));
  ASSERT_NE(HelpViewer(), nullptr);
  QAction* close = nullptr;
  for (QAction* action : HelpViewer()->window()->findChild<QToolBar*>()->actions()) {
    if (action->text() == "Close") close = action;
  }
  ASSERT_NE(close, nullptr);
  close->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HelpViewer(), nullptr);

  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_INDEX, 0));
  ASSERT_NE(HelpViewer(), nullptr);
  QTest::keyClick(HelpViewer(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(HelpViewer(), nullptr);

  // Other keys stay with the page.
  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_INDEX, 0));
  QTest::keyClick(HelpViewer(), Qt::Key_PageDown);
  // Delivers a pending delete, if the key had caused one, so that a wrongly closed viewer would
  // show up in the next check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_TRUE(HelpViewer()->isVisible());
}

TEST_F(WinHelpTest, HelpOnHelpShowsTheUsingHelpPages) {
  // HELP_HELPONHELP passes over the named file and shows the same page as an index request for
  // WINHELP.HLP.
  ASSERT_TRUE(WinHelp(HWND{}, "ORVANDEL.HLP", HELP_HELPONHELP, 0));
  ASSERT_NE(HelpViewer(), nullptr);
  EXPECT_EQ(HelpViewer()->documentTitle(), "Using Help");
  ASSERT_TRUE(WinHelp(HWND{}, "WINHELP.HLP", HELP_INDEX, 0));
  EXPECT_EQ(HelpViewer()->documentTitle(), "Using Help");
}

TEST_F(WinHelpTest, MissingPagesAreReportedAndNothingOpens) {
  // The answer is queued beforehand because WinHelp reports the missing page from inside the call,
  // where nobody could press a button.
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(WinHelp(HWND{}, "NOSUCH.HLP", HELP_INDEX, 0));
  EXPECT_EQ(HelpViewer(), nullptr);
  ASSERT_EQ(MessageBoxes().calls.size(), 1u);
  EXPECT_NE(MessageBoxes().calls[0].text.find("NOSUCH.HLP"), std::string::npos);
}

}  // namespace
}  // namespace tessaly
