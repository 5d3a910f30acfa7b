/*
 * Sorts one happening into a CoverAnswer: a change of screens or an exposure sets a flag, while a
 * tap or motion fills the event, which stays empty when input is withheld or wake gives none.
 */
#include "platform/backend/x11/x11_cover_answer.h"

namespace backend::x11 {

CoverAnswer answerTo(const X11Outputs::Happening& happening, bool deliverInput, ScreenWake& wake) {
  using Kind = X11Outputs::Happening::Kind;
  CoverAnswer answer;
  switch (happening.kind) {
  case Kind::rearranged: answer.rearrange = true; break;
  case Kind::exposed: answer.showCoversWhole = true; break;
  case Kind::tap:
    if (deliverInput) answer.event = Event::tapAt(happening.device.x, happening.device.y, happening.button);
    break;
  case Kind::motion: answer.event = wake.movedTo(happening.pointer, happening.device); break;
  case Kind::nothing: break;
  }
  return answer;
}

} // namespace backend::x11
