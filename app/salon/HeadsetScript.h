#pragma once

namespace salon::app {

/// The scripted player's headset commands (the README's "Scripted runs" lists them). They drive the simulated
/// headset and controllers of a headless --headset run; positions are in metres, in the rig's tracking space
/// (the floor under the rig's start, +z ahead) unless they name an object of the scene (@Name, its world
/// position), angles are Euler degrees (pitch, yaw, roll):
///   head X,Y,Z [PITCH,YAW,ROLL] [in FRAMES]          the headset's pose, moved there over FRAMES (default 1)
///   controller left|right X,Y,Z [PITCH,YAW,ROLL] [in FRAMES]
///   reach left|right @NAME[+DX,DY,DZ] [in FRAMES]    a controller to an object's position (plus world metres)
///   look @NAME [in FRAMES]                           the headset turned toward an object
///   aim left|right @NAME [in FRAMES]                 a controller turned toward an object (the UI pointer)
///   button left|right USAGE on|off                   a controller button (PrimaryButton, MenuButton ...)
///   axis left|right USAGE VALUE|X,Y                  an analog value (Grip, Trigger) or a stick (Primary2DAxis)
///   replay FILE                                      an XR input recording, one recorded step a frame
class HeadsetScript {
public:
    /// Adds the commands to the scripted player (once per process).
    static void Register();
};

}  // namespace salon::app
