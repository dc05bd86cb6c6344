// The tools page's calculators and the map click that fills their epicentre and pixel fields.

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <exception>

#include "Convert.h"
#include "EstShindo.h"
#include "Grid.h"
#include "Log.h"
#include "MainForm.h"
#include "Synchronize.h"
#include "TravelTime.h"

namespace {

// The mesh service's version of the amplification data.
constexpr int MeshVersion = 3;

QString Kilometres(float km) { return QString::number(RoundToInt(km)) + QStringLiteral(" km"); }

TPointF Position(const QDoubleSpinBox* longitude, const QDoubleSpinBox* latitude) {
  return {static_cast<float>(longitude->value()), static_cast<float>(latitude->value())};
}

}  // namespace

void TMainForm::Button4Click() {
  // The boxes are read here, on the user-interface thread; the thread gets their values.
  const float seconds = static_cast<float>(SpinBox8->value());
  const int depth = SpinBox7->value();
  FOneOffs.Start([this, seconds, depth] {
    float p = 0, s = 0;
    SecondToDistance(seconds, depth, p, s);
    Synchronize([&] {
      Edit14->setText(Kilometres(p));
      Edit15->setText(Kilometres(s));
    });
  });
}

void TMainForm::Button7Click() {
  const TPointF place = FAcquisition->Place().Point;
  NumberBox4->setValue(place.Y);
  NumberBox3->setValue(place.X);
}

void TMainForm::Button5Click() {
  // Always the place of the settings, not this page's site fields.
  FOneOffs.Start([this, place = FAcquisition->Place().Point] {
    const QString text = GetMeshInfo(place, MeshVersion);
    // Not a number ("error", nothing) is 0, which the box brings up to its minimum.
    Synchronize([&] { NumberBox7->setValue(StrToFloatOrZero(text)); });
  });
}

void TMainForm::Button6Click() {
  try {
    const float intensity =
        GetEstShindo(Position(NumberBox2, NumberBox1), NumberBox5->value(), static_cast<float>(NumberBox6->value()),
                     Position(NumberBox3, NumberBox4), static_cast<float>(NumberBox7->value()));
    Edit19->setText(QString::number(intensity, 'f', 1));
  } catch (const std::exception& e) {
    AddErrorLog(QStringLiteral("TMainForm.Button6Click"), e);
  }
}

void TMainForm::Button3Click() {
  Edit12->setText(GeoPointToText(GridToGeo({NumberBox8->value(), NumberBox9->value()})));
}

void TMainForm::Button9Click() {
  const TPoint g = GeoToGrid(Position(NumberBox10, NumberBox11));
  Edit16->setText(QString::number(g.X) + QStringLiteral(", ") + QString::number(g.Y));
}

void TMainForm::PaintBox1Click() {
  const TPoint g = ClickedGridPoint();
  NumberBox8->setValue(g.X);
  NumberBox9->setValue(g.Y);
  const TPointF p = GridToGeo(g);
  NumberBox1->setValue(p.Y);
  NumberBox2->setValue(p.X);
  Edit12->setText(GeoPointToText(p));
}
