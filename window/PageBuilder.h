#pragma once
// Small helpers that lay out the pages of the bottom panel in one look: section titles, labelled rows,
// read-only fields and number boxes with their ranges.

#include <QString>

class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
class QWidget;
class TImageView;
class TSwitch;

QLabel* AddSection(QVBoxLayout* page, const QString& title);
// A note in small grey text (role "note") or in red (role "warning").
QLabel* AddNote(QVBoxLayout* page, const QString& text, const char* role = "note");
// A row: the label at the left, the field, an optional unit after it.
void AddRow(QVBoxLayout* page, const QString& label, QWidget* field, const QString& unit = {});
// A grid of labelled fields, two to a row, for the information page.
QGridLayout* AddFieldGrid(QVBoxLayout* page);
void AddGridField(QGridLayout* grid, int index, const QString& label, QWidget* field);

QLineEdit* NewReadOnlyEdit(const char* name, QWidget* parent = nullptr);
QSpinBox* NewSpinBox(const char* name, int minimum, int maximum, int step, int value);
QDoubleSpinBox* NewDoubleSpinBox(const char* name, double minimum, double maximum, int decimals, double value);
TSwitch* NewSwitch(const char* name);
// An intensity box: a grey rounded rectangle with its class text (the label) centred in it.
QFrame* NewIntensityBox(const char* name, const char* labelName, QLabel** label);
// The scale marker's picture beside an intensity box: 180 x 28, narrower where the page has less room
// (beside a scroll bar).
TImageView* NewScaleMarker(const char* name);
