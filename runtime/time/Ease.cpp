/*
 * Turns linear progress into eased progress with closed-form power curves; each Out curve mirrors
 * its In curve, and an InOut curve joins two half-size ones at t = 0.5.
 */
#include "runtime/time/Ease.h"

namespace runtime {
namespace {
double quintIn(double t) {
    return t * t * t * t * t;
}
}  // namespace

double applyEase(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::QuintIn:
            return quintIn(t);
        case Ease::QuintOut:
            return 1 - quintIn(1 - t);
        case Ease::QuintInOut:
            // The halves meet: 16 * 0.5^5 = 0.5.
            return t < 0.5 ? 16 * quintIn(t) : 1 - 16 * quintIn(1 - t);
    }
    return t;
}

}  // namespace runtime
