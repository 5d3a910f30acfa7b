#include "platform/shell/menu_bar.h"

#include "platform/res/res.h"
#include "platform/shell/wiring.h"
#include "platform/shell/diagnostics.h"
#include "platform/shell/menu_bar_template.h"
#include "platform/shell/shell.h"
#include "platform/shell/shell_paint.h"

#include <map>
#include <vector>

namespace shell {
namespace {

constexpr const char16_t* kClassName = u"VorlexMenuBar";
// The menu bar stays in front of the page windows and never takes the
// activation from its parent: a tap on it must not read as the program losing
// the foreground.
constexpr std::uint32_t kExTopmost = 0x00000008;
constexpr std::uint32_t kExNoActivate = 0x08000000;
constexpr int kShowNoActivate = 4;
constexpr std::int32_t kTextButtonWidth = 56;
constexpr std::int32_t kImageButtonWidth = 32;
constexpr std::int32_t kPanelButtonWidth = 30;
constexpr gdi::Colour kFace = gdi::rgb(222, 227, 236);
constexpr gdi::Colour kInk = gdi::rgb(38, 42, 52);

struct Cell {
  std::uint16_t command = 0;
  bool enabled = false;
  bool hasImage = false;
  gdi::Rect rect;
};

struct MenuBar {
  wm::Hwnd parent;
  std::vector<Cell> cells;
  gdi::Rect panelButton;
};

std::map<std::uint32_t, MenuBar>& menuBars() {
  static std::map<std::uint32_t, MenuBar> bars;
  return bars;
}

MenuBar layOut(const MenuBarTemplate& bar, wm::Hwnd parent, std::int32_t width) {
  MenuBar out;
  out.parent = parent;
  std::int32_t x = 0;
  for (const MenuBarButton& b : bar.buttons) {
    Cell cell;
    cell.command = b.command;
    cell.enabled = (b.state & kButtonEnabled) != 0;
    cell.hasImage = b.image != kImageNone;
    const std::int32_t w = cell.hasImage ? kImageButtonWidth : kTextButtonWidth;
    cell.rect = {x, 0, x + w, device::kMenuBarHeight};
    x += w;
    out.cells.push_back(cell);
  }
  out.panelButton = {width - kPanelButtonWidth - 3, 3, width - 3, device::kMenuBarHeight - 3};
  return out;
}

// A keyboard: a key-top with two rows of keys and a space bar.
void drawKeyboard(gdi::Dc dc, const gdi::Rect& button, bool raised) {
  const std::int32_t x = button.left + (button.width() - 18) / 2 + (raised ? 0 : 1);
  const std::int32_t y = button.top + (button.height() - 11) / 2 + (raised ? 0 : 1);
  paint::fill(dc, {x, y, x + 18, y + 11}, gdi::rgb(250, 251, 253));
  paint::frame(dc, {x, y, x + 18, y + 11}, kInk);
  for (std::int32_t row = 0; row < 2; ++row)
    for (std::int32_t key = 0; key < 5; ++key) {
      const std::int32_t kx = x + 2 + key * 3, ky = y + 2 + row * 3;
      paint::fill(dc, {kx, ky, kx + 2, ky + 2}, kInk);
    }
  paint::fill(dc, {x + 5, y + 8, x + 13, y + 9}, kInk);
}

// A button with a picture that the template names but no picture list holds:
// the small arrow of a button that opens a menu, on a raised key like the
// input panel's own.
void drawMenuButton(gdi::Dc dc, const gdi::Rect& cell, bool enabled) {
  const gdi::Rect key{cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3};
  paint::bevel(dc, key, true);
  const gdi::Colour colour = enabled ? kInk : gdi::rgb(150, 156, 168);
  const std::int32_t cx = key.left + key.width() / 2, cy = key.top + key.height() / 2 - 2;
  for (std::int32_t row = 0; row < 4; ++row)
    paint::fill(dc, {cx - row, cy + row, cx + row + 1, cy + row + 1}, colour);
}

void paintMenuBar(wm::Hwnd hwnd) {
  wm::PaintStruct ps;
  const gdi::Dc dc = wm::beginPaint(hwnd, &ps);
  gdi::Rect client;
  wm::getClientRect(hwnd, &client);
  // A panel: the face under a dark edge and a light one, like the top bar's
  // shadow turned over.
  paint::fill(dc, client, kFace);
  paint::fill(dc, {client.left, 0, client.right, 1}, gdi::rgb(150, 160, 182));
  paint::fill(dc, {client.left, 1, client.right, 2}, gdi::rgb(244, 246, 250));
  const auto it = menuBars().find(hwnd.value);
  if (it != menuBars().end()) {
    // A text button shows its text; the shell holds no strings, so it is an
    // empty stretch of the panel that still answers a tap.
    for (const Cell& cell : it->second.cells) {
      if (cell.hasImage) drawMenuButton(dc, cell.rect, cell.enabled);
    }
    // The input panel's button is held down while the panel is up.
    const bool raised = !device::inputPanelRaised();
    paint::bevel(dc, it->second.panelButton, raised);
    drawKeyboard(dc, it->second.panelButton, raised);
  }
  wm::endPaint(hwnd, &ps);
}

bool contains(const gdi::Rect& r, std::int32_t x, std::int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void tap(wm::Hwnd hwnd, std::int32_t x, std::int32_t y) {
  const auto it = menuBars().find(hwnd.value);
  if (it == menuBars().end()) return;
  const MenuBar& bar = it->second;
  if (contains(bar.panelButton, x, y)) {
    setInputPanelPreference(hwnd, device::inputPanelRaised() ? kInputPanelDown : kInputPanelUp);
    return;
  }
  for (const Cell& cell : bar.cells) {
    if (cell.enabled && contains(cell.rect, x, y)) {
      wm::postMessage(bar.parent, wm::WM_COMMAND, cell.command, 0);
      return;
    }
  }
}

wm::LResult menuBarProc(wm::Hwnd hwnd, std::uint32_t message, wm::WParam wParam, wm::LParam lParam) {
  switch (message) {
  case wm::WM_PAINT: paintMenuBar(hwnd); return 0;
  case wm::WM_ERASEBKGND: return 1;
  case wm::WM_LBUTTONDOWN: {
    const auto position = static_cast<std::uint32_t>(lParam);
    tap(hwnd, static_cast<std::int16_t>(wm::loWord(position)), static_cast<std::int16_t>(wm::hiWord(position)));
    return 0;
  }
  case wm::WM_DESTROY: menuBars().erase(hwnd.value); return 0;
  default: return wm::defWindowProc(hwnd, message, wParam, lParam);
  }
}

std::optional<MenuBarTemplate> loadTemplate(base::Instance instance, std::uint32_t id) {
  const auto resourceId = static_cast<std::int32_t>(id);
  const res::Hrsrc found = res::findResource(instance, resourceId, res::RT_RCDATA);
  if (!found) return std::nullopt;
  const auto* bytes = static_cast<const std::uint8_t*>(res::loadResource(instance, found));
  if (bytes == nullptr) return std::nullopt;
  return parseMenuBarTemplate({bytes, res::sizeofResource(instance, found)});
}

// Menu bars whose windows went without a WM_DESTROY (the window layer was reset).
void dropStale() {
  for (auto it = menuBars().begin(); it != menuBars().end();) {
    if (!wm::isWindow(wm::Hwnd{it->first}))
      it = menuBars().erase(it);
    else
      ++it;
  }
}

} // namespace

bool createMenuBar(MenuBarInfo* info) {
  if (info == nullptr || info->size != sizeof(MenuBarInfo)) return false;
  info->menuBar = {};
  const std::optional<MenuBarTemplate> bar = loadTemplate(info->instance, info->toolBarId);
  if (!bar) return false;

  wm::WndClass wc;
  wc.proc = menuBarProc;
  wc.instance = info->instance;
  wc.className = kClassName;
  wm::registerClass(wc); // already registered by an earlier menu bar: fine

  const std::int32_t width = wm::getSystemMetrics(wm::SM_CXSCREEN);
  const std::int32_t height = wm::getSystemMetrics(wm::SM_CYSCREEN);
  const wm::Hwnd hwnd =
      wm::createWindow(kExTopmost | kExNoActivate, kClassName, u"", 0, 0, height - device::kMenuBarHeight, width,
                       device::kMenuBarHeight, {}, 0, info->instance, nullptr);
  if (!hwnd) return false;
  dropStale();
  menuBars()[hwnd.value] = layOut(*bar, info->parent, width);
  wm::showWindow(hwnd, kShowNoActivate);
  info->menuBar = hwnd;
  return true;
}

void repaintMenuBars() {
  for (const auto& [value, bar] : menuBars()) {
    const wm::Hwnd hwnd{value};
    if (wm::isWindow(hwnd)) wm::invalidateRect(hwnd, &bar.panelButton, false);
  }
}

void forgetMenuBars() { menuBars().clear(); }

} // namespace shell
