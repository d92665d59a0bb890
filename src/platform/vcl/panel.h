#pragma once
// Containers and frames: TPanel (bevelled area with an optional centred
// caption), TGroupBox (framed group with a title), TBevel (a frame only).
#include "platform/vcl/bevel_painter.h"
#include "platform/vcl/control.h"

class TPanel : public TControl {
 public:
  explicit TPanel(TComponent* owner);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void setBevelInner(TPanelBevel bevel);
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void setBevelOuter(TPanelBevel bevel);
  // Paints the panel into its widget; called by the widget.
  void Paint(QPainter& painter);

 protected:
  void ApplyCaption() override { Invalidate(); }

 private:
  TPanelBevel bevelInner_ = TPanelBevel::bvNone;
  TPanelBevel bevelOuter_ = TPanelBevel::bvRaised;
};

class TGroupBox : public TControl {
 public:
  explicit TGroupBox(TComponent* owner);

 protected:
  void ApplyCaption() override;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine };

class TBevel : public TControl {
 public:
  explicit TBevel(TComponent* owner);
  void setShape(TBevelShape shape);
  void setStyle(TPanelBevel style);
  void Paint(QPainter& painter);

 private:
  TBevelShape shape_ = TBevelShape::bsBox;
  TPanelBevel style_ = TPanelBevel::bvLowered;
};
