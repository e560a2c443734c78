/*
 * Drives the window's place box with synthetic key and mouse events and checks what it lists and
 * what the window's fields hold afterwards. Each test starts from fresh fake services and a shown,
 * active Form1 whose list reader hands out a small list from memory. A test opens the box by
 * Ctrl+F or the menu item, types part of a name and leaves by Enter, a double click or Escape; a
 * null placeBox() is the sign that the box has gone. The language is global, so it is set before
 * the window is built and put back to Russian at the end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "fake_services.h"
#include "../window/few_places.h"
#include "shell/form1.h"
#include "shell/place_dialog.h"
#include "shell/utf8_text.h"
#include "texts/texts.h"

namespace sunrise::shell {
namespace {

// Types the text into the widget a key at a time, Cyrillic letters too
// (QTest types ASCII only).
void typeInto(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The letter travels in the event's text, which a line edit inserts, so the key code may stay
    // unknown. One QChar goes out per press: a character outside the basic plane would arrive as
    // two halves.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// The window with the few places as its list, read from beside the
// program; the place box needs no answer, as it waits for nothing.
class PlaceDialogTest : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    // Comes before the window is built, so that any text it takes while being built is already in
    // the tested language.
    setLanguage(GetParam());
    services = std::make_unique<FakeServices>();
    // Only the file's existence is faked here; the rows come from the reader set below, which
    // ignores both its arguments.
    services->existingFiles.insert(QCoreApplication::applicationDirPath() + QStringLiteral("/places.tsv"));
    form = std::make_unique<Form1>(*services, *services, services->settings);
    // Set before a box can open, because the list is read once and a later reader is not asked.
    form->engine().readPlacesWith([](const std::string&, std::string&) -> std::optional<places::PlaceSearch> {
      return places::PlaceSearch(testing::fewPlaces());
    });
    form->load();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The window's shortcuts work in the active window, as the desktop
    // makes a window the user types in.
    form->activateWindow();
    // A fatal failure here makes GoogleTest skip the test's body, but TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    // The window goes before the services it was built on.
    form.reset();
    setLanguage(Language::russian);
  }
  // The name must be the object name of a line edit in the window, as callers use the result at
  // once.
  QLineEdit* field(const char* name) const { return form->findChild<QLineEdit*>(QLatin1String(name)); }
  PlaceDialog* openWithCtrlF() {
    QTest::keyClick(field("Text1"), Qt::Key_F, Qt::ControlModifier);
    PlaceDialog* box = form->placeBox();
    // ASSERT_NE cannot stand in a function that returns a value, so callers repeat the check with
    // it before they use the pointer.
    EXPECT_NE(box, nullptr);
    return box;
  }

  // Saves the box where SUNRISE_PLACE_BOX_PICTURE says, to look at.
  void savePicture(PlaceDialog& box, const char* what) const {
    const QString picture = qEnvironmentVariable("SUNRISE_PLACE_BOX_PICTURE");
    if (picture.isEmpty()) return;
    const QString language = GetParam() == Language::english ? QStringLiteral("-en") : QStringLiteral("-ru");
    // The variable holds the start of a path: with /tmp/box the English picture of the missing
    // list becomes /tmp/box-missing-en.png. The language in the name keeps one run from
    // overwriting the other's picture.
    EXPECT_TRUE(box.grab().save(picture + QLatin1String(what) + language + QStringLiteral(".png")));
  }

  std::unique_ptr<FakeServices> services;
  std::unique_ptr<Form1> form;
};

TEST_P(PlaceDialogTest, CtrlFOpensTheBoxTypingListsThePlacesAndEnterFillsTheFields) {
  QTest::keyClick(field("Text1"), Qt::Key_F);
  EXPECT_EQ(form->placeBox(), nullptr) << "an F alone is typed, not the item's key";
  PlaceDialog* box = openWithCtrlF();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isModal());
  EXPECT_EQ(box->parentWidget(), form.get());
  EXPECT_EQ(box->message()->text(), qs(text(Text::placeTypeHint)));
  EXPECT_FALSE(box->takeButton()->isEnabled()) << "no row to take";

  // The English run types the Cyrillic prefix too and still gets an English row, so the search is
  // not tied to the language shown.
  typeInto(box->nameEdit(), QString::fromUtf8("Мур"));
  ASSERT_EQ(box->rows()->count(), 1);
  const bool english = GetParam() == Language::english;
  EXPECT_EQ(std8(box->rows()->item(0)->text()),
            english ? "Murmansk, Russia, Murmansk Oblast — 68°59′ N 33°06′ E, zone 3, Europe/Moscow"
                    : "Мурманск, Россия, Мурманская область — 68°59′ N 33°06′ E, пояс 3, Europe/Moscow");
  EXPECT_EQ(box->rows()->currentRow(), 0) << "Enter takes the best one";
  EXPECT_EQ(box->nameEdit()->text(), QString::fromUtf8("Мур")) << "the caret stays where the user types";
  // Enter goes to the name field, not to the list, and must still take the list's current row.
  QTest::keyClick(box->nameEdit(), Qt::Key_Return);
  EXPECT_EQ(form->placeBox(), nullptr);
  EXPECT_FALSE(form->engine().placeBoxOpen());
  // The row's 68°59′ N 33°06′ E and zone 3, spread over seven fields; the longitude's minutes keep
  // their leading zero.
  const std::pair<const char*, const char*> fields[] = {{"Text4", "68"}, {"Text7", "59"}, {"Text9", "N"},
                                                        {"Text5", "33"}, {"Text8", "06"}, {"Text10", "E"},
                                                        {"Text6", "3"}};
  for (auto [name, shown] : fields) EXPECT_EQ(field(name)->text(), QLatin1String(shown)) << name;
  auto* status = form->findChild<QLabel*>(QStringLiteral("Label38"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  // Unlike the row, the status leaves out the region between the country and the dash.
  EXPECT_TRUE(status->text().startsWith(qs(english ? "Place: Murmansk, Russia — " : "Место: Мурманск, Россия — ")))
      << std8(status->text());
  EXPECT_TRUE(services->messages.empty());
}

TEST_P(PlaceDialogTest, TheMenuItemOpensItAndDownAndADoubleClickTakeAnotherRow) {
  form->menuAction(MenuCommand::place)->trigger();
  PlaceDialog* box = form->placeBox();
  ASSERT_NE(box, nullptr);
  // Replaces the reader once the box is open: the typing below must be answered from the list
  // already read, and a second reading fails the test.
  form->engine().readPlacesWith([](const std::string&, std::string&) -> std::optional<places::PlaceSearch> {
    ADD_FAILURE() << "the list is read once";
    return std::nullopt;
  });
  typeInto(box->nameEdit(), QStringLiteral("M"));
  ASSERT_EQ(box->rows()->count(), 2) << "Murmansk and Mumbai";
  // Copied now, because the rows are gone once the double click closes the box.
  const QString second = box->rows()->item(1)->text();
  QTest::keyClick(box->nameEdit(), Qt::Key_Down);
  EXPECT_EQ(box->rows()->currentRow(), 1);
  // visualItemRect gives viewport coordinates, so the clicks below go to the viewport and not to
  // the list widget.
  const QPoint second1 = box->rows()->visualItemRect(box->rows()->item(1)).center();
  QTest::mouseClick(box->rows()->viewport(), Qt::LeftButton, {}, second1);
  ASSERT_EQ(form->placeBox(), box) << "a click chooses the row only";
  QTest::mouseDClick(box->rows()->viewport(), Qt::LeftButton, {}, second1);
  EXPECT_EQ(form->placeBox(), nullptr);
  // The dash in front ties the match to the row's latitude, which follows it directly; the
  // longitude could not match by chance.
  const QString latitude = field("Text4")->text() + QStringLiteral("°") + field("Text7")->text() + QStringLiteral("′");
  EXPECT_TRUE(second.contains(QStringLiteral("— ") + latitude)) << std8(second) << " / " << std8(latitude);
}

TEST_P(PlaceDialogTest, EscapeClosesTheBoxAndLeavesTheFields) {
  PlaceDialog* box = openWithCtrlF();
  ASSERT_NE(box, nullptr);
  typeInto(box->nameEdit(), QStringLiteral("Syd"));
  QTest::keyClick(box->nameEdit(), Qt::Key_Escape);
  // Lets anything that closing has posted run before the box is asked for.
  QCoreApplication::processEvents();
  EXPECT_EQ(form->placeBox(), nullptr);
  EXPECT_FALSE(form->engine().placeBoxOpen());
  EXPECT_EQ(field("Text4")->text(), QString());
  // And it opens again.
  EXPECT_NE(openWithCtrlF(), nullptr);
}

TEST_P(PlaceDialogTest, AMissingListIsToldInTheBox) {
  // SetUp has already loaded the window, so this works only because the list is looked for later,
  // when the box needs it.
  services->existingFiles.clear();
  PlaceDialog* box = openWithCtrlF();
  ASSERT_NE(box, nullptr);
  typeInto(box->nameEdit(), QStringLiteral("Syd"));
  EXPECT_EQ(box->rows()->count(), 0);
  EXPECT_TRUE(box->message()->text().startsWith(qs(text(Text::placesMissing)))) << std8(box->message()->text());
  EXPECT_FALSE(box->takeButton()->isEnabled());
  QTest::keyClick(box->nameEdit(), Qt::Key_Return);
  EXPECT_EQ(form->placeBox(), box) << "Enter takes nothing";
  // The message wraps inside the box.
  QTest::qWait(50);
  const QRect message(box->message()->mapTo(box, QPoint(0, 0)), box->message()->size());
  EXPECT_TRUE(QRect(QPoint(0, 0), box->size()).contains(message));
  // heightForWidth is the height the wrapped text needs at its present width; a lower label would
  // cut its last line.
  EXPECT_GE(box->message()->height(), box->message()->heightForWidth(box->message()->width()));
  savePicture(*box, "-missing");
}

// Every text of the box inside it and not cut, the longest row inside the
// list, the box on a 1024 × 768 screen; SUNRISE_PLACE_BOX_PICTURE names a
// file to save it in, to look at.
TEST_P(PlaceDialogTest, TheBoxsTextsAndRowsFitInIt) {
  PlaceDialog* box = openWithCtrlF();
  ASSERT_NE(box, nullptr);
  typeInto(box->nameEdit(), QString::fromUtf8("С"));
  ASSERT_GE(box->rows()->count(), 2) << "Санкт-Петербург and Сидней";
  QTest::qWait(50);
  const QRect inside(QPoint(0, 0), box->size());
  for (QWidget* w : box->findChildren<QWidget*>()) {
    // Hidden widgets need no room, and a widget with a window of its own is not laid out inside
    // the box.
    if (!w->isVisible() || w->window() != box) continue;
    const QRect place(w->mapTo(box, QPoint(0, 0)), w->size());
    EXPECT_TRUE(inside.contains(place)) << w->metaObject()->className() << " " << std8(w->objectName());
    // A wrapping label may be narrower than its size hint, so only the others are held to it.
    if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && !label->wordWrap()) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << std8(label->text());
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      EXPECT_GE(button->width(), button->sizeHint().width()) << std8(button->text());
    }
  }
  QListWidget* rows = box->rows();
  // The text itself is measured from the row's left edge, since an item's rectangle need not show
  // how far its text runs.
  for (int i = 0; i < rows->count(); ++i)
    EXPECT_LE(rows->visualItemRect(rows->item(i)).left() + rows->fontMetrics().horizontalAdvance(rows->item(i)->text()),
              rows->viewport()->width())
        << std8(rows->item(i)->text());
  // In the screen's own pixels.
  const qreal scale = box->devicePixelRatioF();
  // Qt's sizes are logical: at a scale of 1.25 a frame 820 wide takes 1025 pixels and fails.
  EXPECT_LE(box->frameGeometry().width() * scale, 1024);
  EXPECT_LE(box->frameGeometry().height() * scale, 768 - 40);
  savePicture(*box, "");
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, PlaceDialogTest, ::testing::Values(Language::russian, Language::english),
                         [](const ::testing::TestParamInfo<Language>& language) {
                           // GoogleTest puts this name at the end of the test's name, so it must
                           // be unique and made of letters, digits or underscores.
                           return language.param == Language::english ? std::string("English") : std::string("Russian");
                         });

}  // namespace
}  // namespace sunrise::shell
