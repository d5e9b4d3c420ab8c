/*
 * Draws a document as SVG text. One pass over the sheets and then the objects appends markup to
 * separate streams and grows the extent of what is drawn; writing then computes the view box from
 * that extent and joins the streams, so drawing has to come first. Points are kept y up in
 * layout-sheet millimetres, and y is negated only where a number goes into the SVG.
 */
#include "standin/drawing_picture.h"

#include "platform/text.h"
#include "standin/curve_pieces.h"
#include "standin/objects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace standin {
namespace {

constexpr double kMargin = 20.0;
constexpr std::uint32_t kDefaultStroke = 0x00000000;

// The host's colours are 0x00BBGGRR.
std::string Colour(std::uint32_t bgr) {
    // The low byte is red: 0x00FF8000 becomes #0080ff. Seven characters and the closing zero just
    // fill the buffer.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return text;
}

// Works byte by byte on UTF-8, whose multi-byte characters hold no byte equal to these three.
// Quotes stay as they are, so the result fits element content but not an attribute.
std::string Escaped(const std::u16string& text) {
    std::string out;
    for (char c : Utf16ToUtf8(text)) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Collects the drawing in layout-sheet coordinates and its extent.
class Picture {
public:
    explicit Picture(Document& document) : document_(document) {}

    void Draw() {
        double left = 0.0;
        for (const LayoutSheet& sheet : document_.layoutSheets) {
            // An SVG rectangle is placed by its top left corner, so with y negated a sheet 210
            // high starts at y -210.
            sheets_ << "<rect x='" << left << "' y='" << Y(sheet.Height()) << "' width='" << sheet.Width()
                    << "' height='" << sheet.Height() << "' fill='white' stroke='#9a9a9a' stroke-width='0.5'/>\n";
            Extend({left, 0.0});
            Extend({left + sheet.Width(), sheet.Height()});
            left += sheet.Width();
        }
        for (const auto& [ref, object] : document_.objects) DrawObject(*object);
    }

    void Write(std::ostream& out) const {
        // For an extent from (0, 0) to (297, 210) the box starts at (-20, -230) and measures 337
        // by 250.
        const double width = maxX_ - minX_ + 2 * kMargin, height = maxY_ - minY_ + 2 * kMargin;
        out << "<?xml version='1.0' encoding='UTF-8'?>\n"
            << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" << minX_ - kMargin << ' ' << -maxY_ - kMargin << ' '
            << width << ' ' << height << "' width='" << width << "mm' height='" << height << "mm'>\n"
            << "<rect x='" << minX_ - kMargin << "' y='" << -maxY_ - kMargin << "' width='" << width << "' height='"
            << height << "' fill='#eef0f2'/>\n"
            << sheets_.str() << fills_.str() << curves_.str() << texts_.str() << "</svg>\n";
    }

private:
    // SVG's y runs down.
    static double Y(double y) { return -y; }

    void Extend(Point p) {
        minX_ = std::min(minX_, p.x);
        maxX_ = std::max(maxX_, p.x);
        minY_ = std::min(minY_, p.y);
        maxY_ = std::max(maxY_, p.y);
    }

    // Whether the object is shown: none of the stand-in's own temporary objects, nothing in them, and
    // nothing on a hidden layer of its view.
    bool Shown(const Object& object) {
        for (const Object* o = &object; o; o = document_.Find(o->parent))
            if (o->Type() >= 1000 && !(o == &object && o->Type() == kTypeGroup)) return false;
        if (object.Type() == kTypeGroup) return false;
        View* view = document_.FindView(object.view);
        // An object whose view is not found is hidden, whereas a layer number that is not found
        // counts as visible.
        if (!view) return false;
        const Layer* layer = view->FindLayerByNumber(object.layer);
        return !layer || layer->visible;
    }

    // From the object's stored coordinates to the layout sheet's.
    Affine ToSheet(const Object& object) {
        // Such an object is stored in sheet coordinates already. Any other must have an existing
        // view, because the view is dereferenced directly below.
        if (object.sheetFrame) return Affine{};
        const View* view = document_.FindView(object.view);
        const Affine placement{view->scale, 0, 0, view->scale, view->x, view->y};
        // The right-hand transform acts first: own coordinates to view, then view to sheet. With
        // scale 0.5 and placement (100, 50), the view's point (20, 10) lands on (110, 55).
        return Compose(placement, document_.ToViewFrame(object));
    }

    std::uint32_t StrokeOf(const Object& object) {
        View* view = document_.FindView(object.view);
        const Layer* layer = view ? view->FindLayerByNumber(object.layer) : nullptr;
        return layer ? layer->color : kDefaultStroke;
    }

    // Each piece a subpath of its own, or, for a closed loop, one subpath through them all.
    std::string Path(const std::vector<CurvePiece>& pieces, bool loop = false) {
        std::ostringstream d;
        for (const CurvePiece& piece : pieces) {
            Extend(piece.a);
            Extend(piece.b);
            // In a loop each piece goes on from the end of the one before, so only the first moves
            // the pen.
            if (!loop || &piece == &pieces.front()) d << 'M' << piece.a.x << ',' << Y(piece.a.y);
            if (!piece.arc) {
                d << 'L' << piece.b.x << ',' << Y(piece.b.y);
                continue;
            }
            // The box of the full circle is taken, so an arc may make the picture larger than
            // needed but is not cut off.
            Extend({piece.centre.x - piece.radius, piece.centre.y - piece.radius});
            Extend({piece.centre.x + piece.radius, piece.centre.y + piece.radius});
            // y is turned over, so a counter-clockwise arc is drawn with the sweep flag 0.
            const int sweep = piece.ccw ? 0 : 1;
            if (piece.full) {
                // SVG leaves out an arc whose two ends coincide, so a circle is drawn as two
                // halves. With centre (10, 0) and start (15, 0) they meet at (5, 0).
                const Point opposite{2 * piece.centre.x - piece.a.x, 2 * piece.centre.y - piece.a.y};
                d << 'A' << piece.radius << ',' << piece.radius << " 0 0 " << sweep << ' ' << opposite.x << ','
                  << Y(opposite.y) << 'A' << piece.radius << ',' << piece.radius << " 0 0 " << sweep << ' '
                  << piece.a.x << ',' << Y(piece.a.y);
            } else {
                // Two ends, a radius and a direction fit both a short and a long arc; the flag
                // picks the long one beyond half a turn, so 270 degrees gives 1.
                const int large = std::fabs(piece.Sweep()) > M_PI ? 1 : 0;
                d << 'A' << piece.radius << ',' << piece.radius << " 0 " << large << ' ' << sweep << ' ' << piece.b.x
                  << ',' << Y(piece.b.y);
            }
        }
        if (loop) d << 'Z';
        return d.str();
    }

    void DrawObject(const Object& object) {
        if (!Shown(object)) return;
        switch (object.Type()) {
        case kTypeLine:
        case kTypeCircle:
        case kTypeArc:
        case kTypeRectangle:
        case kTypePolyline: {
            // A curve inside a fill is its boundary, drawn with the fill.
            if (const Object* holder = document_.Find(object.parent); holder && holder->Type() == kTypeFill) return;
            // The pieces are in sheet coordinates, so the stroke stays 0.25 mm whatever the view's
            // scale.
            const std::vector<CurvePiece> pieces = PiecesInFrame(document_, object, ToSheet(object));
            curves_ << "<path d='" << Path(pieces) << "' fill='none' stroke='" << Colour(StrokeOf(object))
                    << "' stroke-width='0.25'/>\n";
            break;
        }
        case kTypeFill: {
            std::vector<CurvePiece> pieces;
            for (Object* boundary : document_.Members(object.ref)) {
                const std::vector<CurvePiece> more = PiecesInFrame(document_, *boundary, ToSheet(*boundary));
                pieces.insert(pieces.end(), more.begin(), more.end());
            }
            std::ostringstream d;
            // One subpath per loop, so that the even-odd rule leaves the holes open.
            for (const PieceLoop& loop : ChainPieces(pieces, 1e-6)) d << Path(loop.pieces, true);
            fills_ << "<path d='" << d.str() << "' fill='" << Colour(static_cast<const FillObject&>(object).color)
                   << "' fill-rule='evenodd' stroke='none'/>\n";
            break;
        }
        case kTypeText: {
            const auto& text = static_cast<const TextObject&>(object);
            const Affine frame = ToSheet(object);
            // Holds for a turned frame too: a = 0.5, c = 0 and a = 0, c = 0.5 both give 0.5.
            const double scale = std::hypot(frame.a, frame.c);
            Point at = frame.Apply(text.anchor);
            for (const auto& line : text.lines) {
                double height = 0.0;
                std::u16string content;
                for (const TextItem& item : line) {
                    content += item.text;
                    height = std::max(height, item.height);
                }
                height *= scale;
                Extend(at);
                texts_ << "<text x='" << at.x << "' y='" << Y(at.y) << "' font-size='" << height
                       << "' font-family='sans-serif' fill='" << Colour(StrokeOf(object)) << "'>" << Escaped(content)
                       << "</text>\n";
                // y runs up here, so the next line is reached by subtracting: 7.5 lower for a
                // height of 5.
                at.y -= 1.5 * height;
            }
            break;
        }
        default:
            break;
        }
    }

    Document& document_;
    // SVG paints in file order, so separate streams keep fills under curves and curves under texts
    // whatever the order of the objects.
    std::ostringstream sheets_, fills_, curves_, texts_;
    // Inverted at the start, so that the first point passed to Extend replaces all four.
    double minX_ = 1e300, minY_ = 1e300, maxX_ = -1e300, maxY_ = -1e300;
};

}  // namespace

bool WriteDrawingPicture(Document& document, const std::u16string& path) {
    Picture picture(document);
    picture.Draw();
    std::ofstream out(ToFileSystemPath(path), std::ios::binary);
    if (!out) return false;
    picture.Write(out);
    return static_cast<bool>(out);
}

}  // namespace standin
