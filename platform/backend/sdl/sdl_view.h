#pragma once
// The device screen on a host window's own surface: scaled nearest-neighbour
// (nearest_scale, or SDL's blit for other formats) into the rectangle that
// host_geometry places, black around it. Only the rows of the screen that
// changed are scaled and sent to the host, and nothing when none did, so a
// frame costs what it changed, not the window's size.

#include "platform/backend/shared/host_geometry.h"
#include "platform/backend/shared/shown_screen.h"
#include "platform/backend/x11/x11_scaled_view.h"
#include "platform/gdi/wiring.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace backend::sdl {

class WindowView {
public:
  explicit WindowView(SDL_Window* window) : window_(window) {}
  ~WindowView();
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;

  // Shows `screen`, of which the rows `changed` differ from the screen shown
  // before (a screen of a new size is shown whole).
  void show(const gdi::device::Pixels32& screen, gdi::device::RowSpan changed);
  // Draws the window again from what is shown: after an exposure or a change
  // of the window's size.
  void redraw();
  // Where in the window the screen is shown: each of `areas` (window
  // coordinates) shows it at its own placement; none, the whole window.
  // `windowSize`, when given, is the window's size where SDL cannot tell it
  // (a window someone else made that has changed size). Draws it all again.
  void arrange(std::vector<Rect> areas, std::optional<Size> windowSize = std::nullopt);
  // Where the screen is shown in a window of `window` size, one rectangle an area.
  std::vector<Rect> places(Size window) const;
  // The window's size as this view draws into it.
  Size windowSize() const;
  // The areas given to arrange().
  const std::vector<Rect>& areas() const { return areas_; }
  // The screen as shown; none before the first.
  std::optional<gdi::device::Pixels32> shownScreen() const;
  // The size of the screen shown; none before the first.
  std::optional<Size> screenSize() const;

private:
  friend class backend::ShownScreen;

  // Draws rows of the screen as shown, by the server where it can.
  void draw(bool everything, gdi::device::RowSpan rows) { shown_.draw(*this, everything, rows); }
  // Drawn by the X server from a pixmap of the screen's size, where it can,
  // taking the rows from `pixels`.
  bool drawnByHolder(bool everything, gdi::device::RowSpan rows, const std::uint32_t* pixels);
  // The screen as the server's pixmap holds it.
  const std::uint32_t* heldPixels() const;
  // Scaled on our side into the window's surface, from shown_.
  void drawOnOurSide(bool everything, gdi::device::RowSpan rows);

  SDL_Window* window_;
  // The screen as shown, except while the server draws: the server's pixmap
  // then holds it, and our copy is left behind.
  ShownScreen shown_;
  SDL_Surface* source_ = nullptr; // wraps our copy in shown_
  // The window surface drawn last, to see when the host made a new one.
  SDL_Surface* target_ = nullptr;
  Size targetSize_;
  std::unique_ptr<x11::X11ScaledView> server_;
  bool triedServer_ = false;
  Size serverWindow_;              // the window's size at the server's last drawing
  std::vector<Rect> serverPlaces_; // and where it drew the screen
  std::vector<Rect> areas_;
  std::optional<Size> knownWindowSize_;
};

} // namespace backend::sdl
