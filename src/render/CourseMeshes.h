#pragma once
// The models of the course objects that stand along the road: gate frames and
// panels, the pieces of a breakable pole, spinners, sweepers and low beams,
// railings, the slide's rail, posts, trolleys and arm, and a fountain's floats.
// Sizes are those the course prefabs scale them by.

#include "render/Mesh.h"
#include "render/MeshCatalogue.h"

namespace soak {

/// Whether `kind` is one of the models made here.
bool isCourseModel(MeshKind kind);
/// The model of a course object (a request for any other kind gives an empty mesh).
Mesh buildCourseModel(const MeshRequest& request);

}  // namespace soak
