#pragma once
// Machines and props built from the primitive meshes, for sandboxes, tests and placeholder content:
// each returns the root node of a model that reads as what it is, with named joints a machine
// component can move. Sizes are in metres; the model faces +Z and stands on y = 0.
//
//   Excavator: "Tracks" (two tracks with sprockets and rollers), "Body" (turns about Y: house, cab
//              with windows, counterweight, engine hood), "Body/Boom" -> "Boom/Stick" -> "Stick/Bucket"
//              (each pitches about its local X), with hydraulic cylinders.
//   Truck:     chassis, cab with windscreen and lights, six wheels ("Wheel_FL" ...), "DumpBody"
//              (tips about its rear edge).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace ws {

class World;
class SceneNode;

// One coloured part: a child of `parent` with a MeshRenderer and its own RenderMaterial.
SceneNode& AddPart(SceneNode& parent, const std::string& name, PrimitiveMesh mesh, Vec3 position, Vec3 scale,
                   Color color, Vec3 euler = {}, float smoothness = 0.3f);

SceneNode& BuildExcavator(World& world, const std::string& name, Vec3 position = {}, float yaw = 0,
                          Color paint = {0.95f, 0.70f, 0.08f, 1});
SceneNode& BuildTruck(World& world, const std::string& name, Vec3 position = {}, float yaw = 0,
                      Color cabPaint = {0.15f, 0.35f, 0.75f, 1}, Color bodyPaint = {0.85f, 0.30f, 0.12f, 1});
// A flat ground of `size` metres with a sun, sky settings and nothing else.
SceneNode& BuildGroundAndSun(World& world, float size = 200, Color ground = {0.45f, 0.55f, 0.30f, 1});

}  // namespace ws
