/*
 * Draws small interface pictures out of circles, lines, triangles and text, so a picture is a name
 * and a drawing function, not an image. A request fits the largest centred square into the given
 * rectangle and wraps it in a Painter, which maps unit coordinates to that square and multiplies
 * colours by the tint. The name is then looked up in a table built on first use, next tried as an
 * arrow with an angle, and otherwise replaced by a question mark. Drawing functions keep no state
 * of their own; they append to the caller's draw list, back to front, so later shapes cover
 * earlier ones.
 */
#include "app/desktop/UiIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"

namespace app {

namespace {

// Angles below are in radians with y pointing down, so they grow clockwise: 0 is right, kPi / 2 is
// down, and kPi to 2 * kPi is the upper half of a circle.
constexpr float kPi = 3.14159265f;

// Draws in a unit square (x right, y down) mapped onto the fitted square.
struct Painter {
  ImDrawList* list;
  // May be null; Glyph then takes ImGui's current font.
  ImFont* font;
  // Top-left corner of the fitted square in ImGui coordinates; `size` is the length of its side.
  ImVec2 origin;
  float size;
  ImVec4 tint;

  // Maps a unit position to the screen: with origin (100, 50) and size 40, P(0.5, 0.25) is (120,
  // 60).
  ImVec2 P(float x, float y) const { return {origin.x + x * size, origin.y + y * size}; }
  // Scales a length without the origin. Radii, stroke widths and corner roundings go through here,
  // so a picture keeps its proportions at any size.
  float L(float v) const { return v * size; }
  // Multiplies channel by channel, so white parts take on the tint fully while black parts stay
  // black and follow only its alpha. GetColorU32 also applies the alpha of ImGui's current style.
  ImU32 C(float r, float g, float b, float a = 1.0f) const {
    return ImGui::GetColorU32(
        ImVec4(r * tint.x, g * tint.y, b * tint.z, std::clamp(a * tint.w, 0.0f, 1.0f)));
  }

  void Circle(float x, float y, float r, ImU32 c) const {
    list->AddCircleFilled(P(x, y), L(r), c, 48);
  }
  void Ring(float x, float y, float r, ImU32 c, float w) const {
    list->AddCircle(P(x, y), L(r), c, 48, L(w));
  }
  // Corners are top-left and bottom-right; `round` is in unit lengths like the coordinates, not in
  // pixels.
  void Rect(float x0, float y0, float x1, float y1, ImU32 c, float round = 0.0f) const {
    list->AddRectFilled(P(x0, y0), P(x1, y1), c, L(round));
  }
  void Frame(float x0, float y0, float x1, float y1, ImU32 c, float round, float w) const {
    list->AddRect(P(x0, y0), P(x1, y1), c, L(round), 0, L(w));
  }
  void Line(float x0, float y0, float x1, float y1, ImU32 c, float w) const {
    list->AddLine(P(x0, y0), P(x1, y1), c, L(w));
  }
  void Triangle(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 c) const {
    list->AddTriangleFilled(P(x0, y0), P(x1, y1), P(x2, y2), c);
  }
  // Strokes from a0 to a1, clockwise on screen when a1 is larger. The path is collected in the
  // draw list itself and PathStroke empties it, so points left there by an unfinished path would
  // be joined to this arc.
  void Arc(float x, float y, float r, float a0, float a1, ImU32 c, float w) const {
    list->PathArcTo(P(x, y), L(r), a0, a1, 24);
    list->PathStroke(c, 0, L(w));
  }
  // A glyph or two centred on (x, y), `h` high.
  void Glyph(const char* text, float x, float y, float h, ImU32 c) const {
    ImFont* f = font ? font : ImGui::GetFont();
    // The huge maximum width and the wrap width of 0 keep the text on one line. The measured
    // extent then centres it, so a wider string spreads equally to both sides of x.
    const ImVec2 extent = f->CalcTextSizeA(L(h), 1e9f, 0.0f, text);
    const ImVec2 at = P(x, y);
    list->AddText(f, L(h), ImVec2(at.x - extent.x * 0.5f, at.y - extent.y * 0.5f), c, text);
  }
  // The points are joined in the order given and the line is left open, as flags are 0.
  void Polyline(std::initializer_list<ImVec2> unitPoints, ImU32 c, float w) const {
    for (const ImVec2& p : unitPoints) list->PathLineTo(P(p.x, p.y));
    list->PathStroke(c, 0, L(w));
  }
};

// --- Pieces shared by several pictures --------------------------------------------------

void Person(const Painter& p, float cx, float cy, float s, ImU32 c) {
  // Head and body scale about (cx, cy). At s = 1.4 around (0.5, 0.52) the head is centred at y =
  // 0.212 and the body runs from 0.464 to 0.94, so a larger s would soon leave the square.
  p.Circle(cx, cy - 0.22f * s, 0.13f * s, c);
  p.Rect(cx - 0.2f * s, cy - 0.04f * s, cx + 0.2f * s, cy + 0.3f * s, c, 0.12f * s);
}

// Covers 0.32 * s to each side of the centre and 0.36 * s above and below it; at s = 1 that is y
// from 0.14 to 0.86.
void Spool(const Painter& p, float cx, float cy, float s, ImU32 thread) {
  const ImU32 wood = p.C(0.72f, 0.50f, 0.30f);
  p.Rect(cx - 0.22f * s, cy - 0.26f * s, cx + 0.22f * s, cy + 0.26f * s, thread, 0.04f * s);
  for (int i = 0; i < 4; ++i) {
    // Four slanted shadows suggest the windings. Their left ends lie at -0.18, -0.06, 0.06 and
    // 0.18 times s from the centre, and the right end of the last at 0.22 * s, still on the
    // thread, which ends at 0.26 * s.
    const float y = cy - 0.18f * s + i * 0.12f * s;
    p.Line(cx - 0.22f * s, y, cx + 0.22f * s, y + 0.04f * s, p.C(0.0f, 0.0f, 0.0f, 0.25f),
           0.02f * s);
  }
  p.Rect(cx - 0.32f * s, cy - 0.36f * s, cx + 0.32f * s, cy - 0.26f * s, wood, 0.04f * s);
  p.Rect(cx - 0.32f * s, cy + 0.26f * s, cx + 0.32f * s, cy + 0.36f * s, wood, 0.04f * s);
}

// Three strokes 0.12 apart with a common left end at x; each is 0.05 shorter than the one above:
// 0.22, 0.17, 0.12.
void SpeedLines(const Painter& p, float x, float y, ImU32 c) {
  for (int i = 0; i < 3; ++i)
    p.Line(x, y + i * 0.12f, x + 0.22f - i * 0.05f, y + i * 0.12f, c, 0.05f);
}

// `top` is the tip, and the whole arrow is 0.3 high. The shaft starts at 0.14, just inside the
// head's 0.15, so no gap shows between them.
void UpArrow(const Painter& p, float cx, float top, ImU32 c) {
  p.Triangle(cx, top, cx + 0.13f, top + 0.15f, cx - 0.13f, top + 0.15f, c);
  p.Rect(cx - 0.05f, top + 0.14f, cx + 0.05f, top + 0.3f, c);
}

void Tag(const Painter& p, ImU32 body, ImU32 mark, const char* text) {
  // A price tag pointing left, with its hole.
  p.list->PathLineTo(p.P(0.08f, 0.5f));
  p.list->PathLineTo(p.P(0.32f, 0.2f));
  p.list->PathLineTo(p.P(0.92f, 0.2f));
  p.list->PathLineTo(p.P(0.92f, 0.8f));
  p.list->PathLineTo(p.P(0.32f, 0.8f));
  // PathFillConvex needs a convex outline, with its points clockwise on screen for ImGui's
  // smoothed edges; it closes the shape itself and empties the path.
  p.list->PathFillConvex(body);
  // The hole is a whitish dot painted on top, so the background does not show through it.
  p.Circle(0.28f, 0.5f, 0.05f, p.C(1.0f, 1.0f, 1.0f, 0.9f));
  p.Glyph(text, 0.62f, 0.5f, 0.42f, mark);
}

// `r` is the nominal radius, but the teeth reach 1.15 * r: with r = 0.26 the gear extends about
// 0.3 from its centre.
void Gear(const Painter& p, float cx, float cy, float r, ImU32 c) {
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4.0f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Each tooth starts at 0.6 * r, well under the disc of 0.85 * r drawn afterwards, which hides
    // the inner ends.
    p.Line(cx + dx * r * 0.6f, cy + dy * r * 0.6f, cx + dx * r * 1.15f, cy + dy * r * 1.15f, c,
           r * 0.42f);
  }
  p.Circle(cx, cy, r * 0.85f, c);
  p.Circle(cx, cy, r * 0.35f, p.C(0.12f, 0.14f, 0.2f));
}

void Bolt(const Painter& p, float cx, float cy, float s, ImU32 c) {
  p.Triangle(cx + 0.05f * s, cy - 0.4f * s, cx - 0.2f * s, cy + 0.05f * s, cx + 0.02f * s,
             cy + 0.05f * s, c);
  p.Triangle(cx - 0.05f * s, cy + 0.4f * s, cx + 0.2f * s, cy - 0.05f * s, cx - 0.02f * s,
             cy - 0.05f * s, c);
}

void Phone(const Painter& p, ImU32 c) {
  p.Frame(0.36f, 0.2f, 0.64f, 0.8f, c, 0.06f, 0.06f);
  p.Rect(0.46f, 0.7f, 0.54f, 0.73f, c);
}

// --- The pictures ------------------------------------------------------------------------

using Drawer = std::function<void(const Painter&)>;

// A garment's silhouette in white, for the tint to colour (the boss's mission widgets).
enum class Garment { Top, Trousers, Shorts, Dress, Skirt };

// Fills fixed places in the unit square, so it takes no position or scale. The seam is translucent
// black and stays dark whatever colour the tint gives the cloth.
void DrawGarment(const Painter& p, Garment kind) {
  const ImU32 c = p.C(1.0f, 1.0f, 1.0f), seam = p.C(0.0f, 0.0f, 0.0f, 0.25f);
  switch (kind) {
    case Garment::Top:
      p.Rect(0.3f, 0.25f, 0.7f, 0.85f, c, 0.05f);
      p.Triangle(0.3f, 0.25f, 0.08f, 0.42f, 0.3f, 0.52f, c);
      p.Triangle(0.7f, 0.25f, 0.92f, 0.42f, 0.7f, 0.52f, c);
      // From 0 to kPi is the lower half of the circle, so the neckline sags into the shirt.
      p.Arc(0.5f, 0.24f, 0.09f, 0.0f, kPi, seam, 0.04f);
      break;
    case Garment::Trousers:
    case Garment::Shorts: {
      // Both kinds share the waistband and legs; only the hem differs, at 0.6 or 0.9.
      const float bottom = kind == Garment::Shorts ? 0.6f : 0.9f;
      p.Rect(0.28f, 0.12f, 0.72f, 0.3f, c, 0.03f);
      p.Rect(0.28f, 0.25f, 0.48f, bottom, c, 0.03f);
      p.Rect(0.52f, 0.25f, 0.72f, bottom, c, 0.03f);
      p.Line(0.28f, 0.2f, 0.72f, 0.2f, seam, 0.03f);
      break;
    }
    case Garment::Dress:
      p.Rect(0.38f, 0.12f, 0.62f, 0.45f, c, 0.04f);
      p.Triangle(0.38f, 0.42f, 0.18f, 0.9f, 0.5f, 0.9f, c);
      p.Triangle(0.62f, 0.42f, 0.82f, 0.9f, 0.5f, 0.9f, c);
      // Fills the wedge left between the two side triangles. Together the three make a trapezoid,
      // 0.24 wide at the waist and 0.64 at the hem.
      p.Triangle(0.38f, 0.42f, 0.62f, 0.42f, 0.5f, 0.9f, c);
      break;
    case Garment::Skirt:
      p.Rect(0.34f, 0.25f, 0.66f, 0.35f, c, 0.02f);
      p.Triangle(0.34f, 0.33f, 0.16f, 0.78f, 0.5f, 0.78f, c);
      p.Triangle(0.66f, 0.33f, 0.84f, 0.78f, 0.5f, 0.78f, c);
      p.Triangle(0.34f, 0.33f, 0.66f, 0.33f, 0.5f, 0.78f, c);
      break;
  }
}

// Several names share a silhouette. emplace leaves an existing entry alone, so a name already in
// the table keeps its own picture.
void AddGarments(std::unordered_map<std::string, Drawer>& pictures) {
  // "cloth_" and the garment kind's name, as the game names them.
  const std::pair<const char*, Garment> kinds[] = {
      {"Tshirt", Garment::Top},     {"Pant", Garment::Trousers},     {"Dress", Garment::Dress},
      {"Short", Garment::Shorts},   {"Tank", Garment::Top},          {"Skirt", Garment::Skirt},
      {"Bikini", Garment::Shorts},  {"Hoodie", Garment::Top},        {"Bra", Garment::Top},
      {"Panties", Garment::Shorts}, {"Stocking", Garment::Trousers}, {"Bodysuit", Garment::Dress},
      {"Hat", Garment::Top},        {"Tie", Garment::Top},           {"Bag", Garment::Top},
      {"Scarf", Garment::Top}};
  // The kind is copied into each lambda: the lambdas live on in the table after `kinds` is gone,
  // so a reference would dangle.
  for (const auto& [name, kind] : kinds)
    pictures.emplace(std::string("cloth_") + name,
                     [kind = kind](const Painter& p) { DrawGarment(p, kind); });
}

const std::unordered_map<std::string, Drawer>& Pictures() {
  // Built once, on the first call from Draw or Known, and not changed afterwards, so references
  // and iterators into it stay valid while pictures are drawn.
  static const std::unordered_map<std::string, Drawer> pictures = [] {
    std::unordered_map<std::string, Drawer> made = {
        {"coin",
         [](const Painter& p) {
           p.Circle(0.5f, 0.5f, 0.46f, p.C(0.80f, 0.55f, 0.08f));
           p.Circle(0.5f, 0.5f, 0.40f, p.C(1.0f, 0.80f, 0.20f));
           p.Ring(0.5f, 0.5f, 0.31f, p.C(0.86f, 0.62f, 0.10f), 0.04f);
           p.Glyph("$", 0.5f, 0.52f, 0.5f, p.C(0.80f, 0.52f, 0.05f));
           // A highlight on the upper left of the face, since negative angles lie above the
           // centre.
           p.Arc(0.5f, 0.5f, 0.40f, -kPi * 0.95f, -kPi * 0.6f, p.C(1.0f, 1.0f, 0.9f, 0.8f), 0.04f);
         }},
        {"ad",
         [](const Painter& p) {
           p.Rect(0.04f, 0.2f, 0.96f, 0.8f, p.C(0.55f, 0.25f, 0.85f), 0.16f);
           p.Triangle(0.16f, 0.34f, 0.16f, 0.66f, 0.40f, 0.5f, p.C(1.0f, 1.0f, 1.0f));
           p.Glyph("AD", 0.67f, 0.51f, 0.4f, p.C(1.0f, 1.0f, 1.0f));
         }},
        {"close",
         [](const Painter& p) {
           p.Circle(0.5f, 0.5f, 0.46f, p.C(0.90f, 0.25f, 0.25f));
           p.Line(0.32f, 0.32f, 0.68f, 0.68f, p.C(1.0f, 1.0f, 1.0f), 0.1f);
           p.Line(0.68f, 0.32f, 0.32f, 0.68f, p.C(1.0f, 1.0f, 1.0f), 0.1f);
         }},
        {"check",
         [](const Painter& p) {
           p.Circle(0.5f, 0.5f, 0.46f, p.C(0.25f, 0.75f, 0.35f));
           p.Polyline({{0.28f, 0.52f}, {0.44f, 0.68f}, {0.73f, 0.36f}}, p.C(1.0f, 1.0f, 1.0f),
                      0.1f);
         }},
        {"haptics_on",
         [](const Painter& p) {
           const ImU32 c = p.C(0.55f, 0.95f, 0.55f);
           Phone(p, c);
           // Two waves on each side, at radii 0.3 and 0.4: the first arc is centred on angle 0
           // (right), the second on kPi (left).
           for (int i = 0; i < 2; ++i) {
             const float r = 0.2f + i * 0.1f;
             p.Arc(0.5f, 0.5f, r + 0.1f, -kPi * 0.2f, kPi * 0.2f, c, 0.05f);
             p.Arc(0.5f, 0.5f, r + 0.1f, kPi * 0.8f, kPi * 1.2f, c, 0.05f);
           }
         }},
        {"haptics_off",
         [](const Painter& p) {
           Phone(p, p.C(0.75f, 0.78f, 0.82f));
           p.Line(0.2f, 0.8f, 0.8f, 0.2f, p.C(0.95f, 0.35f, 0.35f), 0.08f);
         }},
        {"icon_capacity",
         [](const Painter& p) {
           const ImU32 box = p.C(0.85f, 0.62f, 0.35f), edge = p.C(0.55f, 0.38f, 0.2f);
           for (int i = 0; i < 3; ++i) {
             // Stacked from the bottom up at y = 0.72, 0.54 and 0.36; boxes 0.16 high at steps of
             // 0.18 leave gaps of 0.02.
             const float y = 0.72f - i * 0.18f;
             p.Rect(0.14f, y, 0.6f, y + 0.16f, box, 0.03f);
             p.Frame(0.14f, y, 0.6f, y + 0.16f, edge, 0.03f, 0.025f);
           }
           UpArrow(p, 0.78f, 0.22f, p.C(0.3f, 0.85f, 0.4f));
         }},
        {"icon_speed",
         [](const Painter& p) {
           const ImU32 c = p.C(0.35f, 0.75f, 1.0f);
           p.Polyline({{0.38f, 0.22f}, {0.66f, 0.5f}, {0.38f, 0.78f}}, c, 0.12f);
           p.Polyline({{0.6f, 0.22f}, {0.88f, 0.5f}, {0.6f, 0.78f}}, c, 0.12f);
           SpeedLines(p, 0.06f, 0.38f, p.C(0.55f, 0.62f, 0.75f));
         }},
        {"icon_spool", [](const Painter& p) { Spool(p, 0.5f, 0.5f, 1.0f, p.C(0.9f, 0.3f, 0.4f)); }},
        {"icon_infinite",
         [](const Painter& p) {
           const ImU32 c = p.C(0.45f, 0.85f, 1.0f);
           // A lemniscate, the lying figure eight. t = 0 gives its right end (0.9, 0.5), and t =
           // kPi / 2 the crossing at (0.5, 0.5). The 49th point falls on the first again, so the
           // open stroke still looks closed.
           for (int i = 0; i <= 48; ++i) {
             const float t = i * 2.0f * kPi / 48.0f;
             const float d = 1.0f + std::sin(t) * std::sin(t);
             p.list->PathLineTo(
                 p.P(0.5f + 0.4f * std::cos(t) / d, 0.5f + 0.4f * std::sin(t) * std::cos(t) / d));
           }
           p.list->PathStroke(c, 0, p.L(0.09f));
         }},
        {"icon_ropes",
         [](const Painter& p) {
           const ImU32 colors[3] = {p.C(0.95f, 0.3f, 0.35f), p.C(0.3f, 0.7f, 1.0f),
                                    p.C(1.0f, 0.8f, 0.2f)};
           for (int r = 0; r < 3; ++r) {
             const float y = 0.3f + r * 0.2f;
             for (int i = 0; i <= 16; ++i) {
               const float x = 0.1f + i * 0.05f;
               // Adding r to the phase shifts each rope's wave by one radian, so the three do not
               // run in parallel.
               p.list->PathLineTo(p.P(x, y + 0.06f * std::sin(i * 0.8f + r)));
             }
             // The stroke belongs inside the outer loop: it ends this rope's path before the next
             // begins, or all three would become one line.
             p.list->PathStroke(colors[r], 0, p.L(0.07f));
           }
         }},
        {"icon_machine_speed",
         [](const Painter& p) {
           Gear(p, 0.42f, 0.55f, 0.26f, p.C(0.75f, 0.8f, 0.88f));
           Bolt(p, 0.76f, 0.35f, 0.6f, p.C(1.0f, 0.85f, 0.2f));
         }},
        {"icon_worker",
         [](const Painter& p) { Person(p, 0.5f, 0.52f, 1.4f, p.C(0.4f, 0.7f, 1.0f)); }},
        {"icon_worker_capacity",
         [](const Painter& p) {
           Person(p, 0.38f, 0.55f, 1.2f, p.C(0.4f, 0.7f, 1.0f));
           p.Rect(0.58f, 0.5f, 0.9f, 0.8f, p.C(0.85f, 0.62f, 0.35f), 0.03f);
           UpArrow(p, 0.74f, 0.12f, p.C(0.3f, 0.85f, 0.4f));
         }},
        {"icon_worker_speed",
         [](const Painter& p) {
           Person(p, 0.58f, 0.55f, 1.2f, p.C(0.4f, 0.7f, 1.0f));
           SpeedLines(p, 0.06f, 0.45f, p.C(0.55f, 0.62f, 0.75f));
         }},
        {"icon_model_cost",
         [](const Painter& p) { Tag(p, p.C(0.3f, 0.75f, 0.4f), p.C(1.0f, 1.0f, 1.0f), "$"); }},
        {"icon_black_friday",
         [](const Painter& p) { Tag(p, p.C(0.1f, 0.1f, 0.12f), p.C(1.0f, 0.85f, 0.2f), "%"); }},
        {"icon_brand",
         [](const Painter& p) {
           const ImU32 c = p.C(1.0f, 0.8f, 0.2f);
           for (int i = 0; i < 5; ++i) {
             // `a` is a tip, the first straight up at (0.5, 0.08), the rest 72 degrees apart; `b`
             // and `d` are the notches 36 degrees to either side, at radius 0.18.
             const float a = -kPi / 2 + i * 2 * kPi / 5, b = a + kPi / 5, d = a - kPi / 5;
             p.Triangle(0.5f + 0.44f * std::cos(a), 0.52f + 0.44f * std::sin(a),
                        0.5f + 0.18f * std::cos(b), 0.52f + 0.18f * std::sin(b),
                        0.5f + 0.18f * std::cos(d), 0.52f + 0.18f * std::sin(d), c);
           }
           // The triangles leave a pentagon open in the middle; a disc slightly larger than the
           // notch radius fills it and covers the joins.
           p.Circle(0.5f, 0.52f, 0.19f, c);
         }},
        {"icon_offer_model",
         [](const Painter& p) {
           const ImU32 body = p.C(0.95f, 0.9f, 0.85f), dress = p.C(0.95f, 0.4f, 0.6f);
           p.Circle(0.5f, 0.18f, 0.09f, body);
           p.Triangle(0.5f, 0.3f, 0.28f, 0.74f, 0.72f, 0.74f, dress);
           p.Rect(0.47f, 0.74f, 0.53f, 0.86f, body);
           p.Rect(0.34f, 0.86f, 0.66f, 0.9f, body, 0.02f);
         }},
        {"icon_offer_rope",
         [](const Painter& p) {
           Spool(p, 0.45f, 0.55f, 0.85f, p.C(0.3f, 0.7f, 1.0f));
           Bolt(p, 0.8f, 0.25f, 0.45f, p.C(1.0f, 0.85f, 0.2f));
         }},
        {"icon_pride_sale",
         [](const Painter& p) {
           const ImVec4 bands[6] = {{0.9f, 0.2f, 0.2f, 1}, {1.0f, 0.55f, 0.1f, 1},
                                    {1.0f, 0.9f, 0.2f, 1}, {0.2f, 0.7f, 0.3f, 1},
                                    {0.2f, 0.4f, 0.9f, 1}, {0.55f, 0.25f, 0.7f, 1}};
           // Upper half circles from the outside in, with radii from 0.42 down to 0.145. The
           // stroke of 0.056 is a hair wider than the step of 0.055, so no background shows
           // between the bands.
           for (int i = 0; i < 6; ++i)
             p.Arc(0.5f, 0.78f, 0.42f - i * 0.055f, kPi, 2 * kPi,
                   p.C(bands[i].x, bands[i].y, bands[i].z), 0.056f);
         }},
        {"icon_summer_sale",
         [](const Painter& p) {
           const ImU32 c = p.C(1.0f, 0.75f, 0.15f);
           for (int i = 0; i < 8; ++i) {
             const float a = i * kPi / 4;
             p.Line(0.5f + 0.28f * std::cos(a), 0.5f + 0.28f * std::sin(a),
                    0.5f + 0.44f * std::cos(a), 0.5f + 0.44f * std::sin(a), c, 0.07f);
           }
           p.Circle(0.5f, 0.5f, 0.22f, c);
         }},
        {"icon_winter_sale",
         [](const Painter& p) {
           const ImU32 c = p.C(0.7f, 0.9f, 1.0f);
           for (int i = 0; i < 6; ++i) {
             const float a = i * kPi / 3, ca = std::cos(a), sa = std::sin(a);
             p.Line(0.5f, 0.5f, 0.5f + 0.42f * ca, 0.5f + 0.42f * sa, c, 0.06f);
             // The side twigs leave each arm at two thirds of its length (0.28 of 0.42), turned
             // 0.8 radians, about 46 degrees, to both sides.
             const float bx = 0.5f + 0.28f * ca, by = 0.5f + 0.28f * sa;
             p.Line(bx, by, bx + 0.1f * std::cos(a + 0.8f), by + 0.1f * std::sin(a + 0.8f), c,
                    0.045f);
             p.Line(bx, by, bx + 0.1f * std::cos(a - 0.8f), by + 0.1f * std::sin(a - 0.8f), c,
                    0.045f);
           }
         }},
        // The game's own made-up brands (BrandOfferManager::DefaultBrands): a badge each.
        {"brand_loomora",
         [](const Painter& p) {
           p.Circle(0.5f, 0.5f, 0.46f, p.C(0.56f, 0.27f, 0.78f));
           for (int i = 0; i < 4; ++i)
             p.Line(0.3f + i * 0.13f, 0.22f, 0.3f + i * 0.13f, 0.78f, p.C(0.75f, 0.55f, 0.9f),
                    0.03f);
           p.Glyph("L", 0.5f, 0.52f, 0.62f, p.C(1.0f, 0.84f, 0.3f));
         }},
        {"brand_purlwise",
         [](const Painter& p) {
           p.Rect(0.06f, 0.14f, 0.94f, 0.86f, p.C(0.10f, 0.55f, 0.55f), 0.18f);
           // The circle's centre lies below the plate, and only its top part is drawn, from about
           // (0.18, 0.79) over (0.5, 0.59) to (0.82, 0.79).
           p.Arc(0.5f, 0.95f, 0.36f, kPi * 1.15f, kPi * 1.85f, p.C(0.95f, 0.95f, 0.9f), 0.05f);
           p.Glyph("P", 0.5f, 0.46f, 0.52f, p.C(0.95f, 0.95f, 0.9f));
         }},
        {"brand_stitchfox",
         [](const Painter& p) {
           p.Triangle(0.5f, 0.92f, 0.06f, 0.1f, 0.94f, 0.1f, p.C(0.93f, 0.45f, 0.13f));
           p.Triangle(0.06f, 0.1f, 0.22f, 0.0f, 0.3f, 0.18f, p.C(0.15f, 0.15f, 0.18f));
           p.Triangle(0.94f, 0.1f, 0.78f, 0.0f, 0.7f, 0.18f, p.C(0.15f, 0.15f, 0.18f));
           p.Glyph("S", 0.5f, 0.45f, 0.4f, p.C(0.15f, 0.15f, 0.18f));
         }},
        {"brand_bobbinette",
         [](const Painter& p) {
           p.Circle(0.5f, 0.5f, 0.46f, p.C(0.92f, 0.38f, 0.58f));
           Spool(p, 0.5f, 0.5f, 0.62f, p.C(1.0f, 1.0f, 1.0f));
         }},
        {"brand_knottykin",
         [](const Painter& p) {
           p.Circle(0.5f, 0.5f, 0.46f, p.C(0.20f, 0.36f, 0.80f));
           // Two full turns whose centres are 0.24 apart with radii of 0.18, so the rings cross in
           // the middle, under the letter.
           p.Arc(0.38f, 0.5f, 0.18f, 0.0f, 2 * kPi, p.C(0.55f, 0.9f, 0.35f), 0.06f);
           p.Arc(0.62f, 0.5f, 0.18f, 0.0f, 2 * kPi, p.C(0.55f, 0.9f, 0.35f), 0.06f);
           p.Glyph("K", 0.5f, 0.52f, 0.3f, p.C(1.0f, 1.0f, 1.0f));
         }},
    };
    // Has to happen before `made` is returned, as the finished table is const.
    AddGarments(made);
    return made;
  }();
  return pictures;
}

void Placeholder(const Painter& p) {
  p.Circle(0.5f, 0.5f, 0.44f, p.C(0.55f, 0.58f, 0.64f));
  p.Glyph("?", 0.5f, 0.52f, 0.56f, p.C(1.0f, 1.0f, 1.0f));
}

// "arrow:<degrees>": a fat arrow pointing that way (0 = right, counter-clockwise, as on a
// screen with y up), with a dark rim so it reads over the bright floor.
bool DrawArrow(const Painter& p, const std::string& name) {
  constexpr const char* kPrefix = "arrow:";
  // rfind with position 0 tests index 0 alone, so this asks whether the name starts with the
  // prefix. False tells Draw that nothing was drawn.
  if (name.rfind(kPrefix, 0) != 0) return false;
  // The 6 is the length of kPrefix and must change with it. strtof gives 0 when no number follows,
  // so a bare "arrow:" points right.
  const float degrees = std::strtof(name.c_str() + 6, nullptr);
  const float r = degrees * kPi / 180.0f;
  // The painter's y runs down.
  const ImVec2 d(std::cos(r), -std::sin(r)), n(-d.y, d.x);
  // Turns arrow coordinates into screen points: `along` runs towards the tip, `across` at right
  // angles to it. For "arrow:90", d is (0, -1) and n is (1, 0), so the tip lands at unit (0.5,
  // 0.04), the top.
  const auto at = [&](float along, float across) {
    return p.P(0.5f + d.x * along + n.x * across, 0.5f + d.y * along + n.y * across);
  };
  // The corners lie at most about 0.465 from the centre, so they stay inside the square at every
  // angle. The shaft reaches 0.02 into the head, which keeps the white fill unbroken.
  const ImVec2 tip = at(0.46f, 0.0f), l = at(0.02f, 0.36f), rr = at(0.02f, -0.36f);
  const ImVec2 s0 = at(0.04f, 0.15f), s1 = at(0.04f, -0.15f), s2 = at(-0.44f, -0.15f),
               s3 = at(-0.44f, 0.15f);
  const ImU32 rim = p.C(0.10f, 0.10f, 0.16f, 0.85f);
  const ImU32 fill = p.C(1.0f, 1.0f, 1.0f);
  p.list->AddTriangleFilled(tip, l, rr, fill);
  p.list->AddQuadFilled(s0, s1, s2, s3, fill);
  // Both outlines come after both fills; otherwise the shaft's fill would cover part of the head's
  // rim.
  p.list->AddTriangle(tip, l, rr, rim, p.L(0.04f));
  p.list->AddQuad(s0, s1, s2, s3, rim, p.L(0.04f));
  return true;
}

}  // namespace

// Tells whether Draw has a picture for the name, without logging. It repeats the arrow prefix
// instead of asking DrawArrow, so a new kind of computed name has to be added here and in Draw.
bool UiIcons::Known(const std::string& name) {
  return Pictures().count(name) > 0 || name.rfind("arrow:", 0) == 0;
}

void UiIcons::Draw(ImDrawList* list, ImFont* font, const std::string& name, ImVec2 min, ImVec2 max,
                   ImVec4 tint) {
  // The shorter side decides and the square is centred along the longer one: a rectangle from (10,
  // 20) to (110, 60) gives side 40 and origin (40, 20), so pictures are not stretched.
  const float side = std::min(max.x - min.x, max.y - min.y);
  // Also catches empty and inverted rectangles, whose side is zero or negative. It comes before
  // the lookup, so an unknown name is not reported at such a size.
  if (side <= 1.0f) return;
  const ImVec2 origin((min.x + max.x - side) * 0.5f, (min.y + max.y - side) * 0.5f);
  const Painter painter{list, font, origin, side, tint};
  const auto& pictures = Pictures();
  if (auto it = pictures.find(name); it != pictures.end()) {
    it->second(painter);
    return;
  }
  if (DrawArrow(painter, name)) return;
  // Kept between calls so that a missing picture, drawn again every frame, is logged once per
  // name; `second` is true only when the name was new. The placeholder is still drawn each time.
  static std::set<std::string> reported;
  if (reported.insert(name).second)
    engine::Log::Warn("UI picture \"{}\" is not drawn by the game; a placeholder stands in", name);
  Placeholder(painter);
}

}  // namespace app
