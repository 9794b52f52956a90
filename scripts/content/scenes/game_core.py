"""Scene 2 (the game scene): camera, light, the run controller and the core
services' objects.

The roots' order matters: the segment pool (LibsManager) wakes before the
registry (UIRewads), which asks it for the segments."""
from content.tree import obj, comp, ref, template


def camera_and_light(scene):
    # The brain blends to the win shots' virtual cameras (ease-in-out); with no
    # live virtual camera the camera stays where the run puts it.
    scene.root(obj("Main Camera", [comp("Camera", clearFlags=2, backgroundColor="#8CC8F0"),
                                   comp("CameraBrain", defaultBlendStyle=1)],
                   tag="MainCamera", position=(0, 21.2, -14), rotation=(20, 0, 0)))
    scene.root(obj("Directional Light", [comp("Light", lightType=1, intensity=1)], rotation=(31.7, 32.67, -30.9)))


def managers(scene):
    scene.root(obj("GameManager", [comp("GameManager")]))
    scene.root(obj("LibParents"))
    scene.root(obj("AllEffPool"))


def services(scene):
    scene.root(template("Prefabs/Core/BulletManager"))
    scene.root(template("Prefabs/Core/AudioCtrl"))
    scene.root(template("Prefabs/Core/Test"))
    scene.root(obj("LibsManager", [comp("LibsManager", LibParent=ref("LibParents"))]))
    scene.root(template("Prefabs/Core/UIRewads"))
    scene.root(obj("UtilsCtrl", [comp("UtilsCtrl", uiMenuObj=ref("Canvas/UIMenu"))]))
