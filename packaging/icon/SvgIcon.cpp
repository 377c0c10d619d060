/*
 * Turns a small subset of SVG into a list of shapes and samples that list into RGBA pixels.
 * ParseSvg loads the XML, checks the root and has ReadShape turn each drawable element into a
 * Shape, with curves already flattened to points. Every reader throws Error on input it does not
 * take, and ParseSvg catches it, so one bad element means no drawing at all. Render works from the
 * finished Drawing alone: for each sample point it asks Distance how far each outline is and
 * decides fill and stroke from that one number.
 */
#include "packaging/icon/SvgIcon.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>
#include <set>

namespace icon {

namespace {

// A quadratic curve becomes this many straight pieces: at 256 pixels a side no piece of the
// icon's curves is longer than a few pixels.
constexpr int kCurvePieces = 24;
// Samples per pixel along each axis (16 a pixel): smooth edges down to 16 pixels a side.
constexpr int kSamplesPerAxis = 4;
constexpr std::uint32_t kSvgDefaultFill = 0x000000;

// Thrown by the readers below and caught in ParseSvg, where its text becomes ParseResult::error,
// so it does not leave this source.
struct Error {
  std::string text;
};

// Numbers of an attribute: separated by white space and/or commas.
std::vector<double> Numbers(const char* text, const std::string& where) {
  std::vector<double> out;
  const char* p = text;
  const char* end = text + std::strlen(text);
  // Ends only when nothing but separators is left, so an empty text gives an empty list and the
  // callers must check the count. No separator is required between numbers: "1-2" reads as 1 and
  // -2.
  while (true) {
    while (p < end && (*p == ' ' || *p == ',' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
    if (p == end) return out;
    double v = 0;
    const auto [next, ec] = std::from_chars(p, end, v);
    // from_chars also accepts "inf" and "nan", which would spoil every later distance, hence the
    // isfinite test.
    if (ec != std::errc() || !std::isfinite(v))
      throw Error{where + ": \"" + std::string(p, end) + "\" is not a number"};
    out.push_back(v);
    p = next;
  }
}

// The fallback stands in for a missing attribute only. One that is present but empty holds zero
// numbers and is refused, and "10px" already fails in Numbers at the "p".
double Number(const pugi::xml_node& node, const char* attribute, const std::string& where,
              std::optional<double> fallback = std::nullopt) {
  const auto a = node.attribute(attribute);
  if (!a) {
    if (fallback) return *fallback;
    throw Error{where + ": the attribute " + attribute + " is missing"};
  }
  const auto values = Numbers(a.value(), where + " " + attribute);
  if (values.size() != 1)
    throw Error{where + " " + attribute + ": \"" + a.value() + "\" is not one number"};
  return values.front();
}

// "#rrggbb" or "none" (nullopt).
std::optional<std::uint32_t> Colour(const char* text, const std::string& where) {
  if (std::strcmp(text, "none") == 0) return std::nullopt;
  std::uint32_t value = 0;
  const std::size_t n = std::strlen(text);
  // The length test leaves exactly six characters after the #, and comparing `next` with the end
  // makes sure all six were hex digits: "#12g456" stops at the g and is refused, as is the short
  // form "#fff".
  if (n == 7 && text[0] == '#') {
    const auto [next, ec] = std::from_chars(text + 1, text + n, value, 16);
    if (ec == std::errc() && next == text + n) return value;
  }
  throw Error{where + ": \"" + std::string(text) + "\" is not a colour (#rrggbb or none)"};
}

// The quadratic curve from `a` through control `c` to `b`, without its first point.
void Flatten(Point a, Point c, Point b, std::vector<Point>& out) {
  // Starting at 1 leaves out the first point, which the caller already has; at the last step t is
  // 1 and u is 0, so the curve ends exactly on b. From (0,0) through (10,0) to (10,10), step 12
  // has t = 0.5 and gives (7.5, 2.5).
  for (int i = 1; i <= kCurvePieces; ++i) {
    const double t = static_cast<double>(i) / kCurvePieces, u = 1 - t;
    out.push_back(
        {u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
}

// Absolute M, L, Q and Z; one subpath. Coordinates after a command repeat it (after M: L).
void ReadPath(const char* d, const std::string& where, Shape& shape) {
  const char* p = d;
  char command = 0;
  // Reads one number and moves the shared `p` past it, so consecutive calls take consecutive
  // numbers.
  auto number = [&]() {
    while (*p == ' ' || *p == ',' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
    double v = 0;
    const auto [next, ec] = std::from_chars(p, p + std::strlen(p), v);
    if (ec != std::errc() || !std::isfinite(v))
      throw Error{where + " d: a number is missing at \"" + std::string(p) + "\""};
    p = next;
    return v;
  };
  while (true) {
    while (*p == ' ' || *p == ',' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
    if (*p == 0) break;
    if (std::isalpha(static_cast<unsigned char>(*p))) {
      command = *p++;
      if (std::strchr("MLQZ", command) == nullptr)
        throw Error{where + " d: the command " + std::string(1, command) +
                    " is not drawn (only absolute M, L, Q and Z)"};
      if (command == 'M' && !shape.points.empty())
        throw Error{where + " d: only one subpath (one M) is drawn"};
      if (command != 'M' && shape.points.empty())
        throw Error{where + " d: the path must start with M"};
      if (command == 'Z') {
        if (shape.closed) throw Error{where + " d: Z twice"};
        shape.closed = true;
      }
      // The letter only sets the state; its coordinates are read on the next turns, which is how a
      // group without a letter of its own repeats the last command.
      continue;
    }
    if (shape.closed) throw Error{where + " d: nothing may follow Z"};
    if (command == 0) throw Error{where + " d: the path must start with M"};
    if (command == 'Q') {
      // Braces evaluate their elements from left to right, so x is read before y; as plain
      // function arguments the two calls would have no fixed order.
      const Point c{number(), number()};
      const Point b{number(), number()};
      // The current point exists because Q is refused while there are no points. Flatten takes it
      // by value, which matters: it appends to the same vector, and a reference into it could
      // dangle when the vector grows.
      Flatten(shape.points.back(), c, b, shape.points);
    } else {
      shape.points.push_back({number(), number()});
      // Pairs after an M are line ends: "M0 0 10 0 10 10" gives three points, and a later M is
      // then refused because points exist.
      command = 'L';
    }
  }
  if (shape.points.size() < 2) throw Error{where + " d: a path needs at least two points"};
}

Shape ReadShape(const pugi::xml_node& node, const std::string& where) {
  // The attributes each element may carry, besides the shared paint ones. Any other name is an
  // error, so a new attribute must be added here and also be read below.
  static const std::set<std::string> kPaint = {"fill",           "stroke",          "stroke-width",
                                               "stroke-linecap", "stroke-linejoin", "id"};
  static const std::set<std::string> kRect = {"x", "y", "width", "height", "rx"};
  static const std::set<std::string> kCircle = {"cx", "cy", "r"};
  static const std::set<std::string> kLine = {"x1", "y1", "x2", "y2"};
  static const std::set<std::string> kPolygon = {"points"};
  static const std::set<std::string> kPath = {"d"};
  const std::string name = node.name();
  const std::set<std::string>* own = name == "rect"      ? &kRect
                                     : name == "circle"  ? &kCircle
                                     : name == "line"    ? &kLine
                                     : name == "polygon" ? &kPolygon
                                     : name == "path"    ? &kPath
                                                         : nullptr;
  if (!own)
    throw Error{where + ": <" + name +
                "> is not drawn (only rect, circle, line, polygon and path)"};
  for (const auto& a : node.attributes()) {
    if (!own->count(a.name()) && !kPaint.count(a.name()))
      throw Error{where + ": the attribute " + a.name() + " is not drawn"};
  }

  // The kind starts as Lines, so the line, polygon and path branches only fill in points and
  // `closed`.
  Shape s;
  if (name == "rect") {
    s.kind = Shape::Kind::Rect;
    s.x = Number(node, "x", where, 0.0);
    s.y = Number(node, "y", where, 0.0);
    s.width = Number(node, "width", where);
    s.height = Number(node, "height", where);
    s.radius = Number(node, "rx", where, 0.0);
    if (s.width <= 0 || s.height <= 0 || s.radius < 0)
      throw Error{where + ": width and height must be above 0, rx not below"};
  } else if (name == "circle") {
    s.kind = Shape::Kind::Circle;
    s.x = Number(node, "cx", where, 0.0);
    s.y = Number(node, "cy", where, 0.0);
    s.radius = Number(node, "r", where);
    if (s.radius <= 0) throw Error{where + ": r must be above 0"};
  } else if (name == "line") {
    s.points = {{Number(node, "x1", where, 0.0), Number(node, "y1", where, 0.0)},
                {Number(node, "x2", where, 0.0), Number(node, "y2", where, 0.0)}};
  } else if (name == "polygon") {
    // A missing attribute reads as an empty text, which gives no numbers and fails the count check
    // below.
    const auto v = Numbers(node.attribute("points").value(), where + " points");
    if (v.size() < 6 || v.size() % 2 != 0)
      throw Error{where + " points: at least three x,y pairs are needed"};
    for (std::size_t i = 0; i < v.size(); i += 2) s.points.push_back({v[i], v[i + 1]});
    // The first point is not repeated at the end; Distance adds the closing edge itself.
    s.closed = true;
  } else {
    ReadPath(node.attribute("d").value(), where, s);
  }

  // SVG paints an unset fill black and an unset stroke not at all; a line has no inside.
  const bool hasArea = s.kind != Shape::Kind::Lines || s.closed;
  s.fill = node.attribute("fill") ? Colour(node.attribute("fill").value(), where + " fill")
                                  : std::optional<std::uint32_t>(kSvgDefaultFill);
  // This also refuses an open path without a fill attribute, since the default black has been put
  // in by now. A <line> passes and just loses its fill in the next step.
  if (!hasArea && name == "path" && s.fill)
    throw Error{where +
                ": an open path is filled as if closed; give it fill=\"none\" or end it "
                "with Z"};
  if (!hasArea) s.fill.reset();
  if (node.attribute("stroke")) s.stroke = Colour(node.attribute("stroke").value(), where);
  s.strokeWidth = Number(node, "stroke-width", where, 1.0);
  if (s.strokeWidth <= 0) throw Error{where + ": stroke-width must be above 0"};
  // Strokes are drawn by distance to the segment, which rounds the ends by itself. SVG's default
  // is butt, so a missing attribute is refused like a wrong one.
  if (s.stroke && !hasArea &&
      std::strcmp(node.attribute("stroke-linecap").as_string("butt"), "round") != 0)
    throw Error{where + ": only round line ends are drawn; give stroke-linecap=\"round\""};
  // Two points have no corner between them, so the join matters only from three points on.
  if (s.stroke && s.kind == Shape::Kind::Lines && s.points.size() > 2 &&
      std::strcmp(node.attribute("stroke-linejoin").as_string("miter"), "round") != 0)
    throw Error{where + ": only round corners are drawn; give stroke-linejoin=\"round\""};
  return s;
}

double SegmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // t is where p projects onto the segment, clamped to its ends. For p (5,3) and a segment from
  // (0,0) to (4,0), 20/16 = 1.25 becomes 1, so the distance is taken to (4,0). A segment of no
  // length uses t = 0 instead of dividing by zero.
  const double t =
      len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Signed distance from the shape's outline: negative inside (for a shape with an inside).
double Distance(const Shape& s, Point p) {
  switch (s.kind) {
    case Shape::Kind::Rect: {
      // The corner radius is limited to half the shorter side: a 10 by 4 rectangle with rx 5 gets
      // 2.
      const double r = std::min({s.radius, s.width / 2, s.height / 2});
      const double qx = std::abs(p.x - (s.x + s.width / 2)) - s.width / 2 + r;
      const double qy = std::abs(p.y - (s.y + s.height / 2)) - s.height / 2 + r;
      // qx and qy are measured from the centre of the nearest corner's arc; the first term counts
      // outside it, the second inside. For a 10 by 10 rectangle at the origin with radius 2, the
      // middle gives 0 - 3 - 2 = -5, and the point (0,0) gives 2.83 - 2 = 0.83, outside the
      // rounded corner.
      return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    }
    case Shape::Kind::Circle:
      return std::hypot(p.x - s.x, p.y - s.y) - s.radius;
    case Shape::Kind::Lines: {
      double d = INFINITY;
      // Flips at each edge crossed. An edge counts only if exactly one of its ends has y above
      // p.y, so a corner where the outline passes through is counted once, and a horizontal edge
      // is skipped before the division by b.y - a.y.
      bool inside = false;
      const std::size_t n = s.points.size();
      // Parsed shapes of this kind have at least two points; with none, n - 1 would wrap around to
      // a huge count.
      const std::size_t segments = s.closed ? n : n - 1;
      for (std::size_t i = 0; i < segments; ++i) {
        const Point a = s.points[i], b = s.points[(i + 1) % n];
        d = std::min(d, SegmentDistance(p, a, b));
        // Even-odd: a ray to the right crosses the outline an odd number of times inside.
        if (s.closed && ((a.y > p.y) != (b.y > p.y)) &&
            p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
          inside = !inside;
      }
      return inside ? -d : d;
    }
  }
  return INFINITY;
}

}  // namespace

ParseResult ParseSvg(const std::string& text, const std::string& name) {
  ParseResult result;
  pugi::xml_document doc;
  const auto parsed = doc.load_string(text.c_str());
  if (!parsed) {
    result.error = name + ": not XML (" + parsed.description() + " at byte " +
                   std::to_string(parsed.offset) + ")";
    return result;
  }
  try {
    const auto root = doc.document_element();
    if (std::strcmp(root.name(), "svg") != 0) throw Error{name + ": the root is not <svg>"};
    // A missing viewBox reads as empty and fails the count check.
    const auto box = Numbers(root.attribute("viewBox").value(), name + " viewBox");
    if (box.size() != 4 || box[0] != 0 || box[1] != 0 || box[2] <= 0 || box[2] != box[3])
      throw Error{name + ": the viewBox must be \"0 0 S S\" (a square from the origin)"};
    Drawing drawing;
    drawing.size = box[2];
    for (const char* side : {"width", "height"}) {
      if (root.attribute(side) && Number(root, side, name) != drawing.size)
        throw Error{name + ": the " + side + " differs from the viewBox"};
    }
    int index = 0;
    for (const auto& node : root.children()) {
      if (node.type() != pugi::node_element) continue;
      // Counts title and desc too, but not comments or text, so the number in an error is the
      // element's place among all child elements of the root.
      ++index;
      const std::string tag = node.name();
      if (tag == "title" || tag == "desc") continue;
      // Errors name the element by its place and, when it has one, its id.
      std::string where = name + ": element " + std::to_string(index) + " <" + tag;
      if (node.attribute("id"))
        where += std::string(" id=\"") + node.attribute("id").value() + "\"";
      drawing.shapes.push_back(ReadShape(node, where + ">"));
    }
    if (drawing.shapes.empty()) throw Error{name + ": nothing is drawn"};
    // Set only after every element was read, so a result holds either a drawing or an error.
    result.drawing = std::move(drawing);
  } catch (const Error& e) {
    result.error = e.text;
  }
  return result;
}

std::vector<std::uint8_t> Render(const Drawing& drawing, int pixels) {
  // All zero means transparent, which is what pixels without a covered sample keep. The cast comes
  // first so that the product is not computed in int.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(pixels) * pixels * 4, 0);
  const double scale = drawing.size / pixels;
  constexpr int kSamples = kSamplesPerAxis * kSamplesPerAxis;
  for (int py = 0; py < pixels; ++py) {
    for (int px = 0; px < pixels; ++px) {
      double r = 0, g = 0, b = 0, covered = 0;  // summed over the samples
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          // Samples sit in the middle of their grid cells, at 0.125, 0.375, 0.625 and 0.875 of a
          // pixel, then scaled to drawing units.
          const Point p{(px + (sx + 0.5) / kSamplesPerAxis) * scale,
                        (py + (sy + 0.5) / kSamplesPerAxis) * scale};
          std::optional<std::uint32_t> colour;
          for (const auto& s : drawing.shapes) {
            const double d = Distance(s, p);
            // Later assignments replace earlier ones, so the last shape covering the sample wins,
            // and a stroke hides the inner half of its width of its own fill.
            if (s.fill && d <= 0) colour = s.fill;
            if (s.stroke && std::abs(d) <= s.strokeWidth / 2) colour = s.stroke;
          }
          if (!colour) continue;
          r += (*colour >> 16) & 0xff;
          g += (*colour >> 8) & 0xff;
          b += *colour & 0xff;
          covered += 1;
        }
      }
      // Also keeps the averages below from dividing by zero.
      if (covered == 0) continue;
      // Colour averaged over the covered samples, alpha the share covered (not premultiplied).
      std::uint8_t* o = &out[(static_cast<std::size_t>(py) * pixels + px) * 4];
      // With 8 of 16 samples covered by pure red, r is 2040 / 8 = 255 and alpha is 127.5 rounded
      // to 128: the edge fades without darkening.
      o[0] = static_cast<std::uint8_t>(std::lround(r / covered));
      o[1] = static_cast<std::uint8_t>(std::lround(g / covered));
      o[2] = static_cast<std::uint8_t>(std::lround(b / covered));
      o[3] = static_cast<std::uint8_t>(std::lround(255.0 * covered / kSamples));
    }
  }
  return out;
}

}  // namespace icon
