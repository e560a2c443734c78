/*
 * Drives the fields of a shown Form1 with real key, mouse, clipboard and input-method events and
 * checks what is left in them. Text that gets through a field's filter changes the field, the
 * change runs the live check, and a warning goes to FakeServices, which records it and answers at
 * once. The answer then shows up in sunrise::messageAnswer. That variable, the clipboard and the
 * default locale belong to the whole process, so tests set them before relying on them, and
 * emptied() drops the recorded boxes before a test types.
 */
#include "shell/field_edit.h"
#include "shell/form1.h"
#include "shell/qt_translation.h"

#include "input/key_filters.h"

#include "fake_services.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace sunrise::shell {
namespace {

// Compared whole with the recorded text, line break included, by the typing cases and the paste
// cases alike.
const char* const kDayWarning = "Полундра!\nВ месяце не более 31 дня!";
const char* const kZoneWarning = "Гром и молния!\nЧасовой пояс не может быть более 12!";

// The main window with its fields, typed into through real key events.
class FieldTypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // This global outlives the form, so an answer left by an earlier test is wiped here.
    sunrise::messageAnswer = 0;
    // The form works on *services, so a form has to be gone before the services under it are
    // replaced.
    form.reset();
    services = std::make_unique<FakeServices>();
    form = std::make_unique<Form1>(*services, *services, services->settings);
    form->load();
    form->show();
  }
  // The default locale holds for the whole process; the C locale is put back for whatever test
  // runs next.
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  // Looks the field up by its object name. EXPECT_NE records a wrong name but does not stop the
  // test, so null still comes back and callers must pass names that exist.
  FieldEdit* field(const char* name) const {
    auto* f = form->findChild<FieldEdit*>(QLatin1String(name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  // Empties the field as the user would and gives it the focus.
  FieldEdit* emptied(const char* name) {
    FieldEdit* f = field(name);
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    EXPECT_TRUE(f->text().isEmpty()) << name;
    // Cleared last, after the deletion, so that a test counts only the boxes its own keys bring.
    // messageAnswer is not touched here.
    services->messages.clear();
    return f;
  }
  // One key carrying one character, as the keyboard sends it: the key of
  // the character's upper-case form, the character as its text.
  static void typeCharacter(QWidget* w, QChar c, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // For 's' the key is 0x53, which is Qt::Key_S, and the text is "s". The filter therefore has
    // to do the upper-casing itself; the event does not do it.
    QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), modifiers);
  }
  // The texts of the boxes since the last clear, in the order they came, so one comparison checks
  // both their number and their wording.
  std::vector<QString> messageTexts() const {
    std::vector<QString> texts;
    for (const auto& m : services->messages) texts.push_back(m.text);
    return texts;
  }
  void pressCompute() { QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton); }

  // Declared before the form so that it is destroyed after it: the form uses these services until
  // its own end.
  std::unique_ptr<FakeServices> services;
  std::unique_ptr<Form1> form;
};

// Each key typed in turn; '!' in warnsAfter marks a key after which the
// field's warning box comes, '.' one after which none does.
struct KeyCase {
  const char* field;
  const char* keys;
  // Read with the same index as keys, so it must have one mark for each key.
  const char* warnsAfter;
  // Read only after a '!' mark, so cases without one may leave it nullptr.
  const char* warning;
};

class FieldLiveCheckTest : public FieldTypingTest, public ::testing::WithParamInterface<KeyCase> {};

// Checks after each key, not just at the end. With "32" and ".!" the 3 must bring no box, and the
// 2, which makes the day 32, exactly one.
TEST_P(FieldLiveCheckTest, WarnsAtTheKeyThatMakesTheValueImpossible) {
  const KeyCase& c = GetParam();
  FieldEdit* f = emptied(c.field);
  const std::string keys = c.keys;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    sunrise::messageAnswer = 0;
    // Cleared for each key, so the count below is this key's alone.
    services->messages.clear();
    QTest::keyClick(f, keys[i]);
    const bool warns = c.warnsAfter[i] == '!';
    // An ASSERT, because messages[0] is read below and must exist.
    ASSERT_EQ(services->messages.size(), warns ? 1u : 0u) << "key " << i;
    if (!warns) continue;
    EXPECT_EQ(services->messages[0].text, QString::fromUtf8(c.warning));
    EXPECT_EQ(services->messages[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(services->messages[0].buttons, MessageButtons::ok);
    EXPECT_EQ(sunrise::messageAnswer, kAnswerOk) << "the box's answer is kept";
  }
  // The warning changes nothing: the text, the caret and the focus stay.
  EXPECT_EQ(f->text(), QString::fromUtf8(c.keys));
  // The byte count serves as the caret position because the keys are plain ASCII, one byte to a
  // character.
  EXPECT_EQ(f->cursorPosition(), static_cast<int>(keys.size()));
  EXPECT_EQ(form->focusWidget(), f);
}

// The limits are tested from both sides: 31, 90 and 12 pass while 32, 91 and 13 warn. The zone is
// held to 12 with a minus too, so -12 passes and -13 warns, and a lone minus is silent in Text12.
INSTANTIATE_TEST_SUITE_P(
    Keys, FieldLiveCheckTest,
    ::testing::Values(KeyCase{"Text1", "32", ".!", kDayWarning}, KeyCase{"Text1", "31", "..", nullptr},
                      KeyCase{"Text1", "00", "..", nullptr},
                      KeyCase{"Text2", "13", ".!", "Карамба!\nВ году 12 месяцев!"},
                      KeyCase{"Text4", "91", ".!", "Гром и молния!\nШирота не может быть более 90 градусов!"},
                      KeyCase{"Text4", "90", "..", nullptr},
                      KeyCase{"Text5", "181", "..!", "Гром и молния!\nДолгота не может быть более 180 градусов!"},
                      KeyCase{"Text7", "60", ".!", "Три тысячи чертей!\nВ 1 градусе не более 60 минут!"},
                      KeyCase{"Text8", "59", "..", nullptr},
                      KeyCase{"Text8", "60", ".!", "Гром и молния!\nВ 1 градусе не более 60 минут!"},
                      KeyCase{"Text6", "13", ".!", kZoneWarning}, KeyCase{"Text6", "-13", "..!", kZoneWarning},
                      KeyCase{"Text6", "-123", "...!", kZoneWarning}, KeyCase{"Text6", "-12", "...", nullptr},
                      KeyCase{"Text6", "12", "..", nullptr}, KeyCase{"Text12", "77", "..", nullptr},
                      KeyCase{"Text12", "-", ".", nullptr}),
    [](const ::testing::TestParamInfo<KeyCase>& key) {
      // GoogleTest takes only letters, digits and underscores in a test name, so a minus is
      // spelled out: "-13" in Text6 gives Text6_Minus13. Field and keys together must stay unique.
      std::string name = std::string(key.param.field) + "_";
      for (const char* k = key.param.keys; *k != '\0'; ++k) name += *k == '-' ? std::string("Minus") : std::string(1, *k);
      return name;
    });

// Deleting warns again whenever the rest is still impossible.
struct ZoneEditCase {
  const char* name;
  Qt::Key place;  // where the caret goes
  Qt::Key erase;
  const char* left;
  std::size_t warnings;  // in all, one of them for the 3 typed
};

class ZoneEditTest : public FieldTypingTest, public ::testing::WithParamInterface<ZoneEditCase> {};

// Typing -123 brings one box, at the 3. Home and Delete leave 123, still over 12, so a second
// comes; End and Backspace leave -12, which is allowed, so it stays at one.
TEST_P(ZoneEditTest, EveryChangeOfTheZoneIsChecked) {
  const ZoneEditCase& c = GetParam();
  FieldEdit* f = emptied("Text6");
  QTest::keyClicks(f, QStringLiteral("-123"));
  QTest::keyClick(f, c.place);
  QTest::keyClick(f, c.erase);
  EXPECT_EQ(f->text(), QString::fromUtf8(c.left));
  // Nothing is cleared after the typing, so this counts the typing and the edit together.
  EXPECT_EQ(services->messages.size(), c.warnings);
  for (const QString& text : messageTexts()) EXPECT_EQ(text, QString::fromUtf8(kZoneWarning));
}

INSTANTIATE_TEST_SUITE_P(Edits, ZoneEditTest,
                         ::testing::Values(ZoneEditCase{"MinusDeleted", Qt::Key_Home, Qt::Key_Delete, "123", 2},
                                           ZoneEditCase{"ThreeErased", Qt::Key_End, Qt::Key_Backspace, "-12", 1}),
                         [](const ::testing::TestParamInfo<ZoneEditCase>& edit) { return std::string(edit.param.name); });

// A refused character must leave the field empty and send no textChanged; an accepted one sends
// exactly one.
TEST_F(FieldTypingTest, KeysPassTheirFieldsFilterUpperCased) {
  const struct {
    const char* field;
    const char* typed;  // one character
    const char* shown;  // empty when refused
  } cases[] = {
      {"Text9", "s", "S"},   {"Text9", "n", "N"},   {"Text9", "S", "S"},  {"Text10", "w", "W"},
      {"Text10", "e", "E"},  {"Text9", "e", ""},    {"Text10", "n", ""},  {"Text9", "ж", ""},
      {"Text9", "ѕ", ""},    // Cyrillic dze looks like an s
      {"Text9", "с", ""},    // and Cyrillic es like a c
      {"Text10", "Е", ""},   // Cyrillic Ye like an E
      {"Text1", "7", "7"},   {"Text1", "a", ""},    {"Text1", " ", ""},   {"Text1", "-", ""},
      {"Text3", ".", ""},    {"Text3", "я", ""},    {"Text6", "-", "-"},  {"Text6", "+", ""},
      {"Text11", "1", "1"},  {"Text11", "2", ""},   {"Text11", "0", ""},  {"Text12", "6", "6"},
      {"Text12", "7", "7"},  {"Text12", "-", "-"},  {"Text12", "5", ""},  {"Text5", "\xEF\xBC\x95", ""},  // a full-width 5
  };
  for (const auto& c : cases) {
    FieldEdit* f = emptied(c.field);
    // Made after the field was emptied, so that deletion is not counted.
    QSignalSpy changes(f, &QLineEdit::textChanged);
    const QString typed = QString::fromUtf8(c.typed);
    // Sizes are in UTF-16 units: the full-width 5 is three bytes of UTF-8 but one unit here, so
    // typed[0] is the whole character.
    ASSERT_EQ(typed.size(), 1) << c.typed;
    typeCharacter(f, typed[0]);
    EXPECT_EQ(f->text(), QString::fromUtf8(c.shown)) << c.field << " '" << c.typed << "'";
    // One signal for "s" shown as "S" means the letter is upper-cased before it goes in, not
    // corrected afterwards.
    EXPECT_EQ(changes.count(), *c.shown ? 1 : 0) << c.field << " '" << c.typed << "'";
  }
}

// Keys that carry a control character, as a keyboard of the X Window
// System sends them with Ctrl held.
TEST_F(FieldTypingTest, ControlCharactersDoNothingButBackspace) {
  const struct {
    const char* name;
    Qt::Key key;
    // Ctrl with a letter sends the letter's code less 0x40: S is 0x53, so Ctrl+S carries 0x13, and
    // Ctrl+H carries 0x08, the backspace, which does erase.
    char16_t character;
    Qt::KeyboardModifiers modifiers;
    const char* left;  // of "12"
  } cases[] = {
      {"Ctrl+S", Qt::Key_S, 0x13, Qt::ControlModifier, "12"},
      {"Ctrl+B", Qt::Key_B, 0x02, Qt::ControlModifier, "12"},
      {"Enter", Qt::Key_Return, 0x0D, Qt::NoModifier, "12"},
      {"Escape", Qt::Key_Escape, 0x1B, Qt::NoModifier, "12"},
      {"Ctrl+H", Qt::Key_H, 0x08, Qt::ControlModifier, "1"},
  };
  for (const auto& c : cases) {
    FieldEdit* f = emptied("Text1");
    QTest::keyClicks(f, QStringLiteral("12"));
    // Sent with its text given outright, so the event carries the very character of the table.
    QTest::sendKeyEvent(QTest::Click, f, c.key, QString(QChar(c.character)), c.modifiers);
    EXPECT_EQ(f->text(), QString::fromUtf8(c.left)) << c.name;
  }
}

TEST_F(FieldTypingTest, BackspaceWorksInEveryField) {
  const struct {
    const char* field;
    const char* typed;
  } cases[] = {
      {"Text1", "12"}, {"Text2", "1"},  {"Text3", "2024"}, {"Text4", "5"},  {"Text5", "180"}, {"Text6", "-3"},
      {"Text7", "45"}, {"Text8", "3"},  {"Text9", "S"},    {"Text10", "W"}, {"Text11", "1"},  {"Text12", "-7"},
  };
  for (const auto& c : cases) {
    FieldEdit* f = emptied(c.field);
    QTest::keyClicks(f, QString::fromUtf8(c.typed));
    // The loop below shortens this text step by step, so it makes sense only if every typed key
    // got in.
    ASSERT_EQ(f->text(), QString::fromUtf8(c.typed)) << c.field;
    QString expected = f->text();
    // Each Backspace must take exactly one character: 2024 goes to 202, 20, 2 and then nothing.
    while (!expected.isEmpty()) {
      expected.chop(1);
      QTest::keyClick(f, Qt::Key_Backspace);
      EXPECT_EQ(f->text(), expected) << c.field;
    }
  }
}

TEST_F(FieldTypingTest, EditingKeysKeepWorking) {
  FieldEdit* f = emptied("Text3");
  QClipboard* clipboard = QGuiApplication::clipboard();
  QTest::keyClicks(f, QStringLiteral("2024"));
  QTest::keyClick(f, Qt::Key_Home);
  QTest::keyClick(f, Qt::Key_Right);
  // Home and Right put the caret after the first 2, so Delete takes the 0 and 2024 becomes 224.
  QTest::keyClick(f, Qt::Key_Delete);
  EXPECT_EQ(f->text(), QStringLiteral("224"));
  QTest::keyClick(f, Qt::Key_End);
  QTest::keyClick(f, Qt::Key_Left);
  // The caret stands before the 4, so the 0 goes in there: 224 becomes 2204.
  QTest::keyClick(f, Qt::Key_0);
  EXPECT_EQ(f->text(), QStringLiteral("2204"));

  QTest::keySequence(f, QKeySequence::SelectAll);
  EXPECT_EQ(f->selectedText(), QStringLiteral("2204"));
  // Emptied first, so that the text found after Copy can only have come from it.
  clipboard->clear();
  QTest::keySequence(f, QKeySequence::Copy);
  EXPECT_EQ(clipboard->text(), QStringLiteral("2204"));
  QTest::keySequence(f, QKeySequence::Cut);
  EXPECT_EQ(f->text(), QString());
  // The cut is one undo step: the whole text returns at once, and Redo takes it away again.
  QTest::keySequence(f, QKeySequence::Undo);
  EXPECT_EQ(f->text(), QStringLiteral("2204"));
  QTest::keySequence(f, QKeySequence::Redo);
  EXPECT_EQ(f->text(), QString());
}

// A paste from Ctrl+V, from Shift+Insert or from the context menu.
enum class PasteBy { CtrlV, ShiftInsert, ContextMenu };

struct PasteCase {
  const char* name;  // the test's name
  const char* field;
  // Typed through the keys, so it must itself pass the field's filter.
  const char* before;
  bool selectAll;
  const char* clipboard;
  const char* after;
  const char* warning;  // nullptr when none
};
// Filtering comes before cutting to the room left. With 20 in the year, "2 4 5 6" is filtered to
// 2456 and its first two digits fit, giving 2024; cutting first would keep "2 " and give 202. In
// the last case pasted backspaces erase nothing, so 12 stays full and the 3 has no room.
const PasteCase kPasteCases[] = {
    {"LettersDropped", "Text1", "", false, "5a7x", "57", kDayWarning},
    {"CutToTheRoomLeft", "Text3", "20", false, "2 4 5 6", "2024", nullptr},
    {"InPlaceOfTheSelection", "Text3", "1999", true, "2024", "2024", nullptr},
    {"AFullField", "Text1", "12", false, "3", "12", nullptr},
    {"UpperCasedOneLetter", "Text9", "", false, "sx", "S", nullptr},
    {"TheZoneWithNoLimit", "Text6", "", false, " -13 ", "-13", kZoneWarning},
    {"CyrillicOnly", "Text1", "", false, "пять", "", nullptr},
    {"ASummerTimeOf2", "Text11", "", false, "2", "", nullptr},
    {"APastedBackspace", "Text1", "12", false, "\b\b3", "12", nullptr},
};

void PrintTo(PasteBy by, std::ostream* os) {
  // Indexed by the enumerator's value, so the order must follow PasteBy; pasteTestName has a table
  // bound the same way.
  static const char* const ways[] = {"Ctrl+V", "Shift+Insert", "the context menu"};
  *os << ways[static_cast<int>(by)];
}
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PasteTest : public FieldTypingTest, public ::testing::WithParamInterface<std::tuple<PasteBy, PasteCase>> {};

TEST_P(PasteTest, PastedTextIsFilteredAndFitted) {
  const auto& [by, c] = GetParam();
  FieldEdit* f = emptied(c.field);
  QTest::keyClicks(f, QString::fromUtf8(c.before));
  if (c.selectAll) f->selectAll();
  // The typing before the paste may have brought boxes of its own; only those of the paste count.
  services->messages.clear();
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
  QSignalSpy changes(f, &QLineEdit::textChanged);
  if (by == PasteBy::CtrlV) QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
  if (by == PasteBy::ShiftInsert) QTest::keyClick(f, Qt::Key_Insert, Qt::ShiftModifier);
  if (by == PasteBy::ContextMenu) {
    // The menu's Paste item (the tests load no translation of Qt).
    std::unique_ptr<QMenu> menu(f->createFieldContextMenu());
    // Stays null if no item matches, which the ASSERT below reports before it is used.
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
  }
  EXPECT_EQ(f->text(), QString::fromUtf8(c.after));
  // Replacing a selection counts as one change, not a removal and an insertion: 1999 to 2024 sends
  // one signal. A paste that leaves the text as it was sends none.
  EXPECT_EQ(changes.count(), std::string(c.after) != c.before ? 1 : 0);
  if (c.warning) {
    // Comparing the whole list also proves that the paste brought one box and no more.
    EXPECT_EQ(messageTexts(), std::vector<QString>{QString::fromUtf8(c.warning)});
  } else {
    EXPECT_TRUE(services->messages.empty());
  }
}

// Joins way and case, as in CtrlV_LettersDropped. The ways are spelled without '+' or spaces,
// which a test name may not have.
std::string pasteTestName(const ::testing::TestParamInfo<PasteTest::ParamType>& info) {
  static const char* const ways[] = {"CtrlV", "ShiftInsert", "ContextMenu"};
  return std::string(ways[static_cast<int>(std::get<0>(info.param))]) + "_" + std::get<1>(info.param).name;
}

// Each of the three ways runs all nine cases, 27 tests, so the ways cannot come to differ
// unnoticed.
INSTANTIATE_TEST_SUITE_P(ByEachWay, PasteTest,
                         ::testing::Combine(::testing::Values(PasteBy::CtrlV, PasteBy::ShiftInsert,
                                                              PasteBy::ContextMenu),
                                            ::testing::ValuesIn(kPasteCases)),
                         pasteTestName);

// Undo takes back the paste alone, neither the typing before it nor the
// typing after it.
TEST_F(FieldTypingTest, APasteIsAnUndoStepOfItsOwn) {
  const struct {
    const char* name;
    const char* typedBefore;
    bool selectAll;
    const char* clipboard;
    const char* typedAfter;
    std::vector<const char*> undone;  // the text after each undo in turn
  } cases[] = {
      {"after typing", "19", false, "x8y7", "", {"19"}},
      {"over a selection", "1999", true, "2024", "", {"1999"}},
      {"between typing", "1", false, "9", "8", {"19", "1"}},
  };
  // In the last case 1 is typed, 9 pasted and 8 typed, giving 198. The first undo takes the 8 and
  // leaves 19, the second takes the paste and leaves 1.
  for (const auto& c : cases) {
    FieldEdit* f = emptied("Text3");
    QTest::keyClicks(f, QString::fromUtf8(c.typedBefore));
    if (c.selectAll) f->selectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    // An empty typedAfter sends no keys, so the first undo then meets the paste itself.
    QTest::keyClicks(f, QString::fromUtf8(c.typedAfter));
    for (const char* expected : c.undone) {
      QTest::keySequence(f, QKeySequence::Undo);
      EXPECT_EQ(f->text(), QString::fromUtf8(expected)) << c.name;
    }
  }
}

// Text from an input method, should one still be active, is filtered as
// pasted text is; a drop is never taken.
TEST_F(FieldTypingTest, NothingComesInUnfiltered) {
  FieldEdit* f = emptied("Text1");
  EXPECT_FALSE(f->acceptDrops());
  EXPECT_FALSE(f->testAttribute(Qt::WA_InputMethodEnabled));
  QInputMethodEvent composing(QStringLiteral("ab"), {});
  // Sent straight to the field, so it arrives although input methods are switched off for it. Text
  // still being composed must not end up in the field.
  QApplication::sendEvent(f, &composing);
  QInputMethodEvent committed;
  // The letters are dropped, leaving 456, and the day has room for two characters, so 45 remains.
  committed.setCommitString(QStringLiteral("4a5б6"));
  QApplication::sendEvent(f, &committed);
  EXPECT_EQ(f->text(), QStringLiteral("45"));
}

// The commands fill empty minutes with "00"; the live checks run and stay
// silent, and the last answer is left as it was.
TEST_F(FieldTypingTest, TheMinutesFillingIsSilent) {
  // A full entry apart from the minutes: 1.1.2024, 55 N, 37 E, zone 3. The command then has only
  // the minutes to fill in.
  for (auto [name, typed] : std::vector<std::pair<const char*, const char*>>{
           {"Text1", "1"}, {"Text2", "1"}, {"Text3", "2024"}, {"Text4", "55"}, {"Text9", "N"},
           {"Text5", "37"}, {"Text10", "E"}, {"Text6", "3"}}) {
    QTest::keyClicks(emptied(name), QString::fromUtf8(typed));
  }
  emptied("Text7");
  emptied("Text8");
  // A marker: a box shown during the command would put its own answer in its place.
  sunrise::messageAnswer = -5;
  QSignalSpy latitudeMinutes(field("Text7"), &QLineEdit::textChanged);
  QSignalSpy longitudeMinutes(field("Text8"), &QLineEdit::textChanged);
  pressCompute();
  EXPECT_EQ(field("Text7")->text(), QStringLiteral("00"));
  EXPECT_EQ(field("Text8")->text(), QStringLiteral("00"));
  // One change means that "00" goes in at once, not digit by digit.
  EXPECT_EQ(latitudeMinutes.count(), 1);
  EXPECT_EQ(longitudeMinutes.count(), 1);
  EXPECT_TRUE(services->messages.empty());
  EXPECT_EQ(sunrise::messageAnswer, -5);
}

// Every box of the program leaves its answer in messageAnswer: a warning,
// then the exit question.
TEST_F(FieldTypingTest, TheLastBoxLeavesItsAnswer) {
  QTest::keyClicks(emptied("Text1"), QStringLiteral("32"));
  EXPECT_EQ(sunrise::messageAnswer, kAnswerOk);
  // Queued only after the warning has come, since the fake gives the front answer to whichever box
  // is shown next.
  services->answers = {kAnswerNo};
  // The exit question takes both halves of the click, the press on Image4 and the release on
  // Image5.
  QTest::mousePress(form->findChild<QWidget*>(QStringLiteral("Image4")), Qt::LeftButton);
  QTest::mouseRelease(form->findChild<QWidget*>(QStringLiteral("Image5")), Qt::LeftButton);
  ASSERT_EQ(services->messages.size(), 2u);
  EXPECT_EQ(sunrise::messageAnswer, kAnswerNo);
  // The question was answered with No, so the window stays.
  EXPECT_TRUE(form->isVisible());
}


// With Qt's Russian texts, as the program loads them, the fields' menu and
// the buttons of the message boxes speak Russian, and the menu's Paste
// (found by its translated name) still filters what it pastes.
TEST(RussianQtTexts, MenuAndButtonsAreRussianAndThePasteStaysFiltered) {
  const std::unique_ptr<QTranslator> russian = russianQtTexts();
  ASSERT_NE(russian, nullptr) << "the Russian translation of Qt is not installed";
  QCoreApplication::installTranslator(russian.get());

  // A field on its own, without form or services: what is tested here is its filter, so 57 is
  // simply kept as a day.
  FieldEdit field(Field::day);
  QGuiApplication::clipboard()->setText(QStringLiteral("5a7"));
  std::unique_ptr<QMenu> menu(field.createFieldContextMenu());
  QAction* paste = nullptr;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(QStringLiteral("В&ставить"))) paste = a;
  ASSERT_NE(paste, nullptr);
  paste->trigger();
  EXPECT_EQ(field.text(), QStringLiteral("57"));

  // Never shown; the buttons get their texts when the box is built, so the translator has to be
  // installed by then.
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));

  // Taken out again so that other tests find the menu untranslated; PasteTest looks for "&Paste".
  QCoreApplication::removeTranslator(russian.get());
}

}  // namespace
}  // namespace sunrise::shell
