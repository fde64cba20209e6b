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
//   Mixer:     the truck's cab and chassis with a striped "Drum" (turns about its own long axis,
//              tilted up toward the front) and a "Chute" at the rear.
//   FireTruck: red truck with a roof light bar and a "Ladder" (turns about Y; "Ladder/Lift" pitches).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace ws {

class World;
class SceneNode;

// The same models built under an existing node (its transform places them).
void BuildExcavatorInto(SceneNode& root, Color paint = {0.95f, 0.70f, 0.08f, 1});
void BuildTruckInto(SceneNode& root, Color cabPaint = {0.15f, 0.35f, 0.75f, 1}, Color bodyPaint = {0.85f, 0.30f, 0.12f, 1});
void BuildMixerInto(SceneNode& root);
void BuildFireTruckInto(SceneNode& root);
// Bulldozer: tracks, engine, open cab, "BladeArm/Blade". Road roller: "FrontDrum", rear wheels, cab.
// Ambulance: white box body with red crosses, "LightBar/_redLight" and "_blueLight", "RearDoor".
// Bus: long body, windows, "Door" on the right. Mobile crane: outriggers, "Body" (slews),
// "Body/Boom" (luffs), "Body/Boom/Telescope" (slides along the boom).
void BuildBulldozerInto(SceneNode& root);
void BuildRoadRollerInto(SceneNode& root);
void BuildAmbulanceInto(SceneNode& root);
void BuildBusInto(SceneNode& root);
void BuildMobileCraneInto(SceneNode& root);

// One coloured part: a child of `parent` with a MeshRenderer and its own RenderMaterial.
SceneNode& AddPart(SceneNode& parent, const std::string& name, PrimitiveMesh mesh, Vec3 position, Vec3 scale,
                   Color color, Vec3 euler = {}, float smoothness = 0.3f);

SceneNode& BuildExcavator(World& world, const std::string& name, Vec3 position = {}, float yaw = 0,
                          Color paint = {0.95f, 0.70f, 0.08f, 1});
SceneNode& BuildTruck(World& world, const std::string& name, Vec3 position = {}, float yaw = 0,
                      Color cabPaint = {0.15f, 0.35f, 0.75f, 1}, Color bodyPaint = {0.85f, 0.30f, 0.12f, 1});
SceneNode& BuildMixer(World& world, const std::string& name, Vec3 position = {}, float yaw = 0);
SceneNode& BuildFireTruck(World& world, const std::string& name, Vec3 position = {}, float yaw = 0);
// A flat ground of `size` metres with a sun, sky settings and nothing else.
SceneNode& BuildGroundAndSun(World& world, float size = 200, Color ground = {0.45f, 0.55f, 0.30f, 1});

}  // namespace ws
