/*
 * Keeps a bridge's end points, parameters and name in step with its macro object and its drawer.
 * Rebuild has to follow a change of type or newly loaded parameters, because it makes the drawer
 * that later redraws the shape; without a drawer the setters still update the members but reshape
 * nothing. The end points are view coordinates, while the drawer's primitives are relative to the
 * base point.
 */
#include "model/jumper.h"

#include "geometry/primitives.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace nesting {

namespace {

constexpr double kFarDistance = 2147483647.0;

// printf-style text of ASCII output as wide text.
template <class... Args>
std::u16string Formatted(const char* format, Args... args) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    std::u16string text;
    // snprintf returns the full length even when it cuts the text, so the second bound stops at
    // the 63 characters held; a negative result gives an empty text.
    for (int i = 0; i < n && i < static_cast<int>(sizeof buffer) - 1; ++i) text.push_back(static_cast<char16_t>(buffer[i]));
    return text;
}

}  // namespace

Jumper::Jumper(NestingMacroObjectPtr twin) : NObject(std::move(twin)) {
    InitJumperParams(*this);
    hostKind = MacroObjectKind::Bridge;
    kind = static_cast<std::int32_t>(ObjectKind::Jumper);
}

Jumper::~Jumper() = default;

void Jumper::UpdateBox() {}

void Jumper::Rebuild() {
    twoObjects = JumperTypeLinksTwoObjects(type) ? 1 : 0;
    drawer = MakeJumperDrawer(type);
    if (!drawer) return;
    drawer->Bind(macroObject);
    drawer->halfWidth = width * 0.5;
    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    firstPoint = {x, y};
    secondPoint = firstPoint;
    if (drawer->secondArc) {
        double xc = 0.0, yc = 0.0;
        ThrowIfFailed(drawer->secondArc->GetXc(&xc));
        ThrowIfFailed(drawer->secondArc->GetYc(&yc));
        // The arc's centre is relative to the base point: a placement at (100, 50) and a centre at
        // (0, 20) put the second end at (100, 70).
        secondPoint += NPoint{xc, yc};
    }
}

void Jumper::Save() {
    if (!macroObject) return;
    std::vector<std::uint8_t> bytes(sizeof(JumperParams));
    std::size_t offset = 0;
    WriteJumperParams(bytes.data(), bytes.size(), *this, offset);
    macroObject->SaveBlob(bytes);
}

bool Jumper::Load() {
    if (!macroObject) return true;
    std::vector<std::uint8_t> bytes;
    macroObject->LoadBlob(bytes);
    if (bytes.empty()) return true;
    // The block carries no length: one too short for the parameters is not a bridge's.
    if (bytes.size() < sizeof(JumperParams)) return false;
    std::size_t offset = 0;
    ReadJumperParams(bytes.data(), bytes.size(), *this, offset);
    // The drawer still has the earlier type and width; Rebuild replaces it from the parameters
    // just read.
    UpdateDescription();
    return true;
}

void Jumper::SetWidth(double w) {
    width = w;
    // UpdateGeometry computes from halfWidth, so this comes before it.
    if (drawer) drawer->halfWidth = w * 0.5;
    UpdateDescription();
    if (drawer) drawer->UpdateGeometry(twoObjects != 0, firstPoint, secondPoint);
    Save();
}

void Jumper::SetType(std::int32_t t) {
    type = t;
    Rebuild();
}

void Jumper::SetFirstPoint(NPoint p) {
    firstPoint = p;
    Transform(p.x, p.y, 0.0, true);
    if (!macroObject) return;
    double x = 0.0, y = 0.0, angle = 0.0;
    GetPlacement(x, y, angle);
    // Read back so that firstPoint agrees with the twin's actual placement.
    firstPoint = {x, y};
}

void Jumper::SetSecondPoint(NPoint p) {
    secondPoint = p;
    // If there is no normal or it misses the second object, the end stays at the point given.
    if (normalToContour && firstObject && secondObject) {
        NPoint a, b, crossing;
        if (firstObject->GetNormalLine(firstPoint, a, b) &&
            secondObject->NearestIntersection(NSegment(a, b), secondPoint, crossing))
            secondPoint = crossing;
    }
    if (drawer) drawer->UpdateGeometry(twoObjects != 0, firstPoint, secondPoint);
}

void Jumper::SnapFirstEnd() {
    NPoint s;
    if (!firstObject || !firstObject->NearestOutlinePoint(firstPoint, kFarDistance, s)) return;
    // Here the arguments are a displacement, with setPlacement false; SetFirstPoint passes the
    // target point itself with true.
    Transform(s.x - firstPoint.x, s.y - firstPoint.y, 0.0, false);
    firstPoint = s;
}

void Jumper::SnapSecondEnd() {
    NPoint s;
    if (secondObject && secondObject->NearestOutlinePoint(secondPoint, kFarDistance, s)) SetSecondPoint(s);
}

void Jumper::UpdateDescription() {
    if (!macroObject) return;
    static const std::u16string kLost = u"Потерян объект";
    objectName = u"Мостик: ";
    objectName += firstObject ? firstObject->objectName : kLost;
    if (secondObject)
        objectName += u" - " + secondObject->objectName;
    else if (twoObjects)
        objectName += u" - " + kLost;
    objectName += Formatted(" b%1.1f", width);
    // Types count from 0 but are shown from 1: width 2.5 and type 0 give "b2.5" and "тип-1".
    objectName += u" тип-" + Formatted("%d", type + 1);
    macroObject->SetName(objectName);
}

bool Jumper::CheckLinks() {
    // This only clears the flag; a bridge already marked invalid stays so even with its links
    // present.
    if (!firstObject || (twoObjects && !secondObject)) valid = 0;
    return valid != 0;
}

bool Jumper::IsNear(NPoint p, double w) const {
    // With w = 4 and width = 2 the limit is 3, and a point exactly 3 away is not near.
    const double r = (w + width) / 2.0;
    return r > Distance(firstPoint, p) || r > Distance(secondPoint, p);
}

bool Jumper::Intersects(const Jumper& other) const {
    if (&other == this) return false;
    // Crossing centre lines count only between two-object bridges; other pairs are judged by the
    // distances between their ends.
    if (twoObjects && other.twoObjects &&
        SegmentsIntersect(firstPoint, secondPoint, other.firstPoint, other.secondPoint))
        return true;
    return IsNear(other.firstPoint, other.width) || IsNear(other.secondPoint, other.width);
}

JumperPtr MakeJumper(NestingMacroObjectPtr twin) { return std::make_shared<Jumper>(std::move(twin)); }

}  // namespace nesting
