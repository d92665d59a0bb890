#pragma once
// The Time Set dialog: pick an hour and a minute; OK sets the system time to
// them with zero seconds. It also shows the current directory and, one at a
// time, the directories of the search path.
#include "platform/vcl/form.h"

class TTimeDialog : public TForm {
 public:
  explicit TTimeDialog(TComponent* owner);
};

extern TTimeDialog* TimeDialog;
