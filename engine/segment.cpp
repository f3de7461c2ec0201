/*
 * Turns a strip record into double-precision shading terms and evaluates a single pattern point
 * from them. Doubled spacings, cell widths and reciprocals are derived once, for the header's
 * inline templates to reuse. The single-point entry prepares them afresh on every call, so a loop
 * over many points should prepare once itself.
 */
#include "engine/segment.h"

namespace orlo::engine {

SegmentTerms PrepareSegmentTerms(const StripRecord& s) {
    SegmentTerms t{};
    t.a = s.spacingY;
    t.b = s.spacingX;
    t.twoA = 2.0 * t.a;
    t.twoB = 2.0 * t.b;
    t.cellA = MakeCellWidth(t.a);
    t.cellB = MakeCellWidth(t.b);
    t.cellTwoA = MakeCellWidth(t.twoA);
    t.cellTwoB = MakeCellWidth(t.twoB);
    t.sx = s.shearX;
    t.sy = s.shearY;
    t.bigY = s.bigY;
    t.smallY = s.smallY;
    t.bigX = s.bigX;
    t.smallX = s.smallX;
    t.shearStepY = s.shearStepY;
    t.shearStepX = s.shearStepX;
    t.cornerStepY = s.cornerStepY;
    t.cornerStepX = s.cornerStepX;
    t.aspect = s.aspect;
    t.depthY = s.depthY;
    t.depthX = s.depthX;
    t.blurLarge = s.blurLarge;
    t.blurSmall = s.blurSmall;
    t.inverseBlurLarge = 1.0 / t.blurLarge;
    t.inverseBlurSmall = 1.0 / t.blurSmall;
    t.zoom = s.zoom;
    t.lightOffset = s.lightOffset;
    t.exitGain = s.exitGain;
    t.sideOffset = s.sideOffset;
    for (int i = 0; i < 4; ++i) t.corner[i] = s.cornerShade[i];
    t.shiftX = s.shiftX;
    t.shiftY = s.shiftY;
    return t;
}

SegmentResult EvaluateSegment(float x, float y, const StripRecord& strip, bool deformOn) {
    const SegmentTerms terms = PrepareSegmentTerms(strip);
    // The template argument must be a compile-time constant, so the runtime flag picks between two
    // instantiations.
    return deformOn ? EvaluateSegmentPrepared<true>(x, y, terms) : EvaluateSegmentPrepared<false>(x, y, terms);
}

}  // namespace orlo::engine
