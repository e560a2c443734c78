#pragma once

#include <array>

#include "input/field_texts.h"
#include "window/controls.h"
#include "commands/result_window.h"

class QLabel;
class QPushButton;
class QWidget;

namespace sunrise::shell {

class FieldEdit;
class PictureBox;

// The controls of the main window, by what they are.
struct Form1Controls {
  std::array<FieldEdit*, kFieldCount> fields{};                // by Field
  std::array<QLabel*, kResultLabelCount> resultLabels{};       // by ResultLabel
  std::array<PictureBox*, kPictureCount> pictures{};           // by Picture
  QLabel* coordinatesLink = nullptr;                           // Label20
  QLabel* today = nullptr;                                     // Label11
  QLabel* clock = nullptr;                                     // Label10
  QLabel* status = nullptr;                                    // Label38
  QPushButton* compute = nullptr;                              // Command1

  FieldEdit* field(Field f) const { return fields[index(f)]; }
  QLabel* resultLabel(ResultLabel label) const { return resultLabels[static_cast<std::size_t>(label)]; }
  PictureBox* picture(Picture p) const { return pictures[static_cast<std::size_t>(p)]; }
};

// Builds every control of the main window on client, from the engine's
// tables: places, captions, fonts, colours, tooltips, pointers, pictures,
// maximum lengths and the tab order. Each control carries its control name
// as its object name.
Form1Controls buildForm1Controls(QWidget& client);

// The captions, the tooltips and the button's text of the tables, in the
// language the texts have; buildForm1Controls shows them first, and the
// window again when the language changes.
void showForm1Texts(QWidget& client, const Form1Controls& c);

}  // namespace sunrise::shell
