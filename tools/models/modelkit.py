# Shared helpers for the model generators: run inside Blender (background mode).
#
# Conventions kept by every model:
# - Metres, and in the exported glTF +Y is up. Blender works Z-up; the exporter turns Blender -Y into glTF +Z.
# - Models are authored facing Blender -Y with their right hand on Blender -X. On export, face_minus_z() turns
#   each scene half round, so every file's model faces glTF -Z with its right hand on glTF +X. Our loader
#   mirrors Z into the game's left-handed space (+X right, +Y up, +Z forward), where the model then faces +Z
#   with its right hand on +X. Barrels point the same way, and so does the +Z of the "Muzzle" and
#   "WeaponMount" empties in the game.
# - Characters stand on y = 0 with their feet; weapons have their origin at the grip; props stand on y = 0.
# - Flat-shaded, one plain colour per material (no textures), so the files stay small.
# - Every clip says in its animation's extras whether it loops (written after the export).
import math
import os
import sys

import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

import glb_clip_loops

FPS = 30


_materials = {}
_clip_loops = {}  # clip name -> whether it loops, for the model being made


def script_args():
    """Arguments after Blender's "--"."""
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def reset_scene():
    _materials.clear()
    _clip_loops.clear()
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    return scene


def material(name, rgb, metallic=0.0, roughness=0.8, emission=None):
    """A plain-colour material, made once per name (colours in sRGB 0..1)."""
    if name in _materials:
        return _materials[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes.get("Principled BSDF")
    lin = [srgb_to_linear(c) for c in rgb]
    bsdf.inputs["Base Color"].default_value = (lin[0], lin[1], lin[2], 1.0)
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Roughness"].default_value = roughness
    if emission is not None:
        e = [srgb_to_linear(c) for c in emission]
        bsdf.inputs["Emission"].default_value = (e[0], e[1], e[2], 1.0)
        if "Emission Strength" in bsdf.inputs:
            bsdf.inputs["Emission Strength"].default_value = 1.0
    mat.diffuse_color = (lin[0], lin[1], lin[2], 1.0)  # what the Workbench previews show
    _materials[name] = mat
    return mat


def cull_back_faces():
    """Makes the materials of the scene's objects one-sided (glTF's doubleSided false). For closed solids only,
    whose back faces can never be seen: renderers then skip them, and light each face from its own side."""
    for obj in bpy.context.scene.objects:
        for slot in getattr(obj, "material_slots", []):
            if slot.material is not None:
                slot.material.use_backface_culling = True


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _frame_between(a, b):
    """An orthonormal frame whose third axis runs from a to b."""
    axis = (b - a)
    length = axis.length
    z = axis.normalized() if length > 1e-9 else Vector((0, 0, 1))
    ref = Vector((0, 0, 1)) if abs(z.z) < 0.9 else Vector((0, 1, 0))
    x = ref.cross(z).normalized()
    y = z.cross(x)
    return x, y, z, length


class MeshBuilder:
    """Collects low-poly primitives (with a material and bone weights each) into one Blender mesh object."""

    def __init__(self, name):
        self.name = name
        self.verts = []
        self.weights = []  # per vertex: {bone name: weight}
        self.faces = []
        self.face_mats = []
        self.mats = []
        self.parts = []  # per primitive: (first face, end face, first vertex, end vertex, closed)

    def _mat_index(self, mat):
        if mat not in self.mats:
            self.mats.append(mat)
        return self.mats.index(mat)

    def _add(self, verts, faces, mat, bone, blend, closed=True):
        base = len(self.verts)
        first_face = len(self.faces)
        mi = self._mat_index(mat)
        for v in verts:
            v = Vector(v)
            self.verts.append(v)
            self.weights.append(self._weights_for(v, bone, blend))
        for f in faces:
            self.faces.append(tuple(base + i for i in f))
            self.face_mats.append(mi)
        self.parts.append((first_face, len(self.faces), base, len(self.verts), closed))

    @staticmethod
    def _weights_for(v, bone, blend):
        if bone is None:
            return {}
        if blend is None:
            return {bone: 1.0}
        parent, joint, radius = blend
        d = (v - Vector(joint)).length
        if d >= radius:
            return {bone: 1.0}
        wp = 0.5 * (1.0 - d / radius)
        return {bone: 1.0 - wp, parent: wp}

    def ring_tube(self, points, radii, mat, sides=8, bone=None, blend=None, caps=True, squash=(1.0, 1.0), twist=0.0):
        """A tube through a list of points with one radius (or (rx, ry) pair) per ring."""
        pts = [Vector(p) for p in points]
        verts, faces = [], []
        for i, p in enumerate(pts):
            a = pts[max(i - 1, 0)]
            b = pts[min(i + 1, len(pts) - 1)]
            x, y, _, _ = _frame_between(a, b)
            r = radii[i]
            rx, ry = (r, r) if not isinstance(r, (tuple, list)) else r
            for s in range(sides):
                ang = 2 * math.pi * (s + 0.5) / sides + twist
                verts.append(p + x * (math.cos(ang) * rx * squash[0]) + y * (math.sin(ang) * ry * squash[1]))
        for i in range(len(pts) - 1):
            for s in range(sides):
                a = i * sides + s
                b = i * sides + (s + 1) % sides
                faces.append((a, b, b + sides, a + sides))
        if caps:
            faces.append(tuple(reversed(range(sides))))
            last = (len(pts) - 1) * sides
            faces.append(tuple(last + s for s in range(sides)))
        self._add(verts, faces, mat, bone, blend, closed=caps)

    def cylinder(self, a, b, r, mat, sides=8, r2=None, bone=None, blend=None, twist=None):
        if twist is None:
            twist = 0.0 if sides > 4 else math.pi / 4 - math.pi / sides
        self.ring_tube([a, b], [r, r if r2 is None else r2], mat, sides, bone, blend, twist=twist)

    def box(self, center, size, mat, bone=None, blend=None, rot=(0, 0, 0), taper=(1.0, 1.0)):
        """An axis box (rotated by rot, degrees XYZ); taper scales the top face's x and y."""
        cx, cy, cz = center
        sx, sy, sz = (s * 0.5 for s in size)
        m = Euler([math.radians(a) for a in rot], 'XYZ').to_matrix()
        corners = []
        for z in (-1, 1):
            tx, ty = (taper if z > 0 else (1.0, 1.0))
            for (x, y) in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                corners.append(Vector((cx, cy, cz)) + m @ Vector((x * sx * tx, y * sy * ty, z * sz)))
        faces = [(0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
        self._add(corners, faces, mat, bone, blend)

    def sphere(self, center, radius, mat, segments=8, rings=5, scale=(1, 1, 1), bone=None, blend=None):
        c = Vector(center)
        verts = [c + Vector((0, 0, -radius * scale[2]))]
        for r in range(1, rings):
            phi = math.pi * r / rings - math.pi / 2
            for s in range(segments):
                th = 2 * math.pi * s / segments
                verts.append(c + Vector((math.cos(phi) * math.cos(th) * radius * scale[0],
                                         math.cos(phi) * math.sin(th) * radius * scale[1],
                                         math.sin(phi) * radius * scale[2])))
        verts.append(c + Vector((0, 0, radius * scale[2])))
        top = len(verts) - 1
        faces = []
        for s in range(segments):
            faces.append((0, 1 + (s + 1) % segments, 1 + s))
        for r in range(rings - 2):
            for s in range(segments):
                a = 1 + r * segments + s
                b = 1 + r * segments + (s + 1) % segments
                faces.append((a, b, b + segments, a + segments))
        lastring = 1 + (rings - 2) * segments
        for s in range(segments):
            faces.append((lastring + s, lastring + (s + 1) % segments, top))
        self._add(verts, faces, mat, bone, blend)

    def _rigid_bone(self, vertices):
        """The one bone these vertices follow with their whole weight, "" when none of them is skinned (they
        follow the object itself), or None."""
        bones = set()
        for vi in vertices:
            w = self.weights[vi]
            if not w:
                bones.add("")
                continue
            if len(w) != 1 or abs(next(iter(w.values())) - 1.0) > 1e-9:
                return None
            bones.update(w)
        return bones.pop() if len(bones) == 1 else None

    def drop_buried_faces(self, margin=1e-4):
        """Drops the faces that no pose can show, the software renderer paying for every triangle: those inside
        another closed primitive that moves rigidly with them (the same bone with their whole weight, or none),
        and those lying on its surface facing into it (two blocks stacked or butted against each other). A face
        on its surface facing out, with its material, is a coplanar duplicate: the later one goes. A face is
        inside when its corners are behind, or on, every face of the other; that holds for convex primitives,
        which these are, and errs toward keeping faces for the rest."""
        def plane(face):
            n = Vector((0.0, 0.0, 0.0))
            for a, b in zip(face, face[1:] + face[:1]):
                va, vb = self.verts[a], self.verts[b]
                n += Vector(((va.y - vb.y) * (va.z + vb.z), (va.z - vb.z) * (va.x + vb.x), (va.x - vb.x) * (va.y + vb.y)))
            n.normalize()
            return n, sum((n.dot(self.verts[v]) for v in face), 0.0) / len(face)

        def buried(fi, face, part, h_part, h_first, h_end, planes):
            own_normal = None
            for n, d in planes:
                sides = [n.dot(self.verts[v]) - d for v in face]
                if max(sides) > margin:
                    return False
                if min(sides) >= -margin:  # the face lies on this face of the other
                    own_normal = own_normal or plane(face)[0]
                    facing = own_normal.dot(n)
                    if facing > 0 and not (h_part < part and facing > 1 - 1e-6 and
                                           self.face_mats[fi] in {self.face_mats[f] for f in range(h_first, h_end)}):
                        return False
            return True

        holders = []
        part_of = [0] * len(self.faces)
        for index, (first, end, vfirst, vend, closed) in enumerate(self.parts):
            for f in range(first, end):
                part_of[f] = index
            bone = self._rigid_bone(range(vfirst, vend))
            if closed and bone is not None:
                holders.append((index, first, end, bone, [plane(self.faces[f]) for f in range(first, end)]))
        keep = []
        for fi, face in enumerate(self.faces):
            bone = self._rigid_bone(face)
            part = part_of[fi]
            hidden = bone is not None and any(
                h_bone == bone and h_part != part and buried(fi, face, part, h_part, first, end, planes)
                for h_part, first, end, h_bone, planes in holders)
            if not hidden:
                keep.append(fi)
        if len(keep) == len(self.faces):
            return
        used = sorted({v for fi in keep for v in self.faces[fi]})
        index = {v: i for i, v in enumerate(used)}
        self.faces = [tuple(index[v] for v in self.faces[fi]) for fi in keep]
        self.face_mats = [self.face_mats[fi] for fi in keep]
        self.verts = [self.verts[v] for v in used]
        self.weights = [self.weights[v] for v in used]
        self.parts = []

    def build_solid(self, collection=None):
        """build() for a model made of closed primitives only, its buried faces dropped first."""
        self.drop_buried_faces()
        return self.build(collection)

    def build(self, collection=None):
        mesh = bpy.data.meshes.new(self.name)
        mesh.from_pydata([tuple(v) for v in self.verts], [], self.faces)
        for m in self.mats:
            mesh.materials.append(m)
        for poly, mi in zip(mesh.polygons, self.face_mats):
            poly.material_index = mi
            poly.use_smooth = False
        mesh.validate()
        mesh.update()
        obj = bpy.data.objects.new(self.name, mesh)
        (collection or bpy.context.scene.collection).objects.link(obj)
        groups = {}
        for vi, w in enumerate(self.weights):
            for bone, value in w.items():
                if bone not in groups:
                    groups[bone] = obj.vertex_groups.new(name=bone)
                groups[bone].add([vi], value, 'REPLACE')
        return obj


def empty(name, location, parent=None, rotation=(0, 0, 0)):
    obj = bpy.data.objects.new(name, None)
    obj.empty_display_size = 0.03
    obj.location = location
    obj.rotation_euler = [math.radians(a) for a in rotation]
    bpy.context.scene.collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent
    return obj


# --- Skeletons and clips ---------------------------------------------------------------------------------------


def make_armature(name, bones):
    """bones: list of (name, head, tail, parent name or None). Returns the armature object."""
    data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode='EDIT')
    for bname, head, tail, parent in bones:
        eb = data.edit_bones.new(bname)
        eb.head = head
        eb.tail = tail
        eb.roll = 0.0
        if parent:
            eb.parent = data.edit_bones[parent]
            eb.use_connect = False
    bpy.ops.object.mode_set(mode='OBJECT')
    for pb in arm.pose.bones:
        pb.rotation_mode = 'QUATERNION'
    return arm


def skin(mesh_obj, arm):
    mesh_obj.parent = arm
    mod = mesh_obj.modifiers.new("Armature", 'ARMATURE')
    mod.object = arm


def attach_to_bone(obj, arm, bone, world_matrix_in_pose):
    """Parents obj to a bone so that it sits at world_matrix_in_pose while the armature holds its current pose.
    Its children are parented to the bone beside it (the exporter drops children of bone-parented objects)."""
    bpy.context.view_layer.update()
    children = [(c, obj.matrix_world.inverted() @ c.matrix_world) for c in obj.children]
    obj.parent = arm
    obj.parent_type = 'BONE'
    obj.parent_bone = bone
    bpy.context.view_layer.update()
    obj.matrix_world = world_matrix_in_pose
    bpy.context.view_layer.update()
    for child, rel in children:
        child.parent = arm
        child.parent_type = 'BONE'
        child.parent_bone = bone
        bpy.context.view_layer.update()
        child.matrix_world = world_matrix_in_pose @ rel
    bpy.context.view_layer.update()


def _rest_rotation(arm, bone):
    return arm.data.bones[bone].matrix_local.to_quaternion()


def _spec_parts(spec):
    """A pose entry is an Euler tuple (degrees), a Quaternion, or a pair of either with an offset."""
    if isinstance(spec, Quaternion):
        return spec, None
    if isinstance(spec, (tuple, list)) and len(spec) == 2:
        return (spec[0] if isinstance(spec[0], Quaternion) else euler(*spec[0])), spec[1]
    return euler(*spec), None


def euler(rx, ry, rz):
    """A rotation about the character's own axes (X its left, Y its back, Z up), degrees, applied X, Y, then Z."""
    return Euler([math.radians(rx), math.radians(ry), math.radians(rz)], 'XYZ').to_quaternion()


def apply_pose(arm, pose):
    """pose: {bone: rotation about the character's axes, or (rotation, offset)}; each bone's rotation turns it
    from its rest orientation and is carried by its parents' (as forward kinematics in the rest frame).
    Bones not named return to rest."""
    for pb in arm.pose.bones:
        spec = pose.get(pb.name)
        if spec is None:
            pb.rotation_quaternion = Quaternion()
            pb.location = (0, 0, 0)
            continue
        q, loc = _spec_parts(spec)
        r = _rest_rotation(arm, pb.name)
        pb.rotation_quaternion = r.inverted() @ q @ r
        pb.location = (0, 0, 0) if loc is None else r.inverted() @ Vector(loc)
    bpy.context.view_layer.update()


class Rig:
    """Rest data of an armature for solving poses in Python: forward kinematics of a pose and two-bone IK."""

    def __init__(self, arm):
        self.arm = arm
        self.parent = {}
        self.head = {}
        self.tail = {}
        for b in arm.data.bones:
            self.parent[b.name] = b.parent.name if b.parent else None
            self.head[b.name] = b.head_local.copy()
            self.tail[b.name] = b.tail_local.copy()

    def chain(self, bone):
        out = []
        while bone:
            out.append(bone)
            bone = self.parent[bone]
        return list(reversed(out))

    def delta(self, pose, bone):
        """The bone's whole rotation from rest (its parents' included), in armature axes."""
        d = Quaternion()
        for b in self.chain(bone):
            if b in pose:
                d = d @ _spec_parts(pose[b])[0]
        return d

    def head_posed(self, pose, bone):
        chain = self.chain(bone)
        pos = self.head[chain[0]].copy()
        d = Quaternion()
        prev = None
        for b in chain:
            if prev is not None:
                pos = pos + d @ (self.head[b] - self.head[prev])
            if b in pose:
                q, loc = _spec_parts(pose[b])
                if loc is not None:
                    pos = pos + d @ Vector(loc)
                d = d @ q
            prev = b
        return pos

    def solve_two_bone(self, pose, upper, lower, end, target, pole, end_delta=None):
        """Sets upper and lower (and end's orientation when end_delta is given, in armature axes) so that the head
        of end reaches target, bending toward pole. Returns the pose."""
        target = Vector(target)
        s = self.head_posed(pose, upper)
        l1 = (self.head[lower] - self.head[upper]).length
        l2 = (self.head[end] - self.head[lower]).length
        to = target - s
        d = max(min(to.length, l1 + l2 - 1e-4), abs(l1 - l2) + 1e-4)
        u = to.normalized()
        a = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
        h = math.sqrt(max(l1 * l1 - a * a, 0.0))
        w = Vector(pole) - u * Vector(pole).dot(u)
        w = w.normalized() if w.length > 1e-6 else Vector((0, 0, -1))
        elbow = s + u * a + w * h
        wrist = s + u * d
        parent_d = self.delta(pose, self.parent[upper])
        rest_up = (self.head[lower] - self.head[upper]).normalized()
        d_up = (parent_d @ rest_up).rotation_difference((elbow - s).normalized()) @ parent_d
        pose[upper] = parent_d.inverted() @ d_up
        rest_lo = (self.head[end] - self.head[lower]).normalized()
        d_lo = (d_up @ rest_lo).rotation_difference((wrist - elbow).normalized()) @ d_up
        pose[lower] = d_up.inverted() @ d_lo
        if end_delta is not None:
            pose[end] = d_lo.inverted() @ end_delta
        return pose


def merge(*poses):
    """Later poses add their angles and offsets to earlier ones, bone by bone."""
    out = {}
    for p in poses:
        for bone, spec in p.items():
            rot, loc = (spec if isinstance(spec[0], (tuple, list)) else (spec, (0, 0, 0)))
            if bone in out:
                orot, oloc = out[bone]
                rot = tuple(a + b for a, b in zip(orot, rot))
                loc = tuple(a + b for a, b in zip(oloc, loc))
            out[bone] = (tuple(rot), tuple(loc))
    return out


def make_clip(arm, name, keys, loop=False):
    """keys: list of (seconds, pose), keyed on whole frames, every bone at every key. A looping clip must end on
    its first pose. Each bone's quaternion keeps the sign nearest its previous key, so no key pair turns the
    long way round."""
    action = bpy.data.actions.new(name)
    action.use_fake_user = True
    _clip_loops[name] = loop
    arm.animation_data_create()
    arm.animation_data.action = action
    previous = {}
    for t, pose in keys:
        apply_pose(arm, pose)
        frame = round(t * FPS)  # whole frames, so the exported clip ends where its last key is
        for pb in arm.pose.bones:
            q = pb.rotation_quaternion.copy()
            if pb.name in previous and previous[pb.name].dot(q) < 0:
                q.negate()
                pb.rotation_quaternion = q
            previous[pb.name] = q
            pb.keyframe_insert("rotation_quaternion", frame=frame, group=pb.name)
            pb.keyframe_insert("location", frame=frame, group=pb.name)
    if loop:
        apply_pose(arm, keys[0][1])
        first = {pb.name: pb.rotation_quaternion.copy() for pb in arm.pose.bones}
        apply_pose(arm, keys[-1][1])
        for pb in arm.pose.bones:
            assert abs(abs(first[pb.name].dot(pb.rotation_quaternion)) - 1) < 1e-4, (name, pb.name)
    arm.animation_data.action = None
    apply_pose(arm, {})
    return action


def face_minus_z():
    """Turns the whole scene half round about the vertical, so that the model faces glTF -Z: our loader mirrors
    Z into the game's left-handed space, where the model then faces +Z with its right hand on +X. Mesh data and
    bones turn; every object's frame is conjugated by the turn, so an empty keeps its orientation and in the
    game its +Z (a muzzle's, a mount's) runs along the barrel it marks. Clips are bone-local and turn with the
    bones."""
    turn = Matrix.Rotation(math.pi, 4, 'Z')
    scene = bpy.context.scene
    for arm in [o for o in scene.objects if o.type == 'ARMATURE']:
        if arm.animation_data:
            arm.animation_data.action = None
        apply_pose(arm, {})
    bpy.context.view_layer.update()
    old = {o.name: o.matrix_world.copy() for o in scene.objects}
    for arm in [o for o in scene.objects if o.type == 'ARMATURE']:
        bpy.context.view_layer.objects.active = arm
        bpy.ops.object.mode_set(mode='EDIT')
        for eb in arm.data.edit_bones:
            eb.transform(turn)
        bpy.ops.object.mode_set(mode='OBJECT')
    for mesh in {o.data for o in scene.objects if o.type == 'MESH'}:
        mesh.transform(turn)
    depth = lambda o: 0 if o.parent is None else 1 + depth(o.parent)
    for obj in sorted(scene.objects, key=depth):
        bpy.context.view_layer.update()
        obj.matrix_world = turn @ old[obj.name] @ turn
    bpy.context.view_layer.update()


def export_glb(path, selection_only=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    face_minus_z()
    bpy.context.scene.frame_set(0)
    kwargs = dict(filepath=path, export_format='GLB', export_apply=False, export_yup=True,
                  export_animations=True, export_force_sampling=True, export_nla_strips=True,
                  export_optimize_animation_size=True, export_colors=False, export_texcoords=False,
                  export_normals=True, export_materials='EXPORT', export_cameras=False, export_lights=False,
                  use_selection=selection_only, export_skins=True, export_all_influences=False,
                  export_def_bones=False, export_extras=False)
    try:
        bpy.ops.export_scene.gltf(**kwargs)
    except TypeError:
        kwargs.pop("export_optimize_animation_size", None)
        bpy.ops.export_scene.gltf(**kwargs)
    # The exporter does not carry whether a clip loops; the reader takes it from the animation's extras.
    glb_clip_loops.set_clip_loops(path, _clip_loops)
    print("wrote", path, os.path.getsize(path), "bytes")


def render_preview(path, target=(0, 0, 0.9), distance=4.0, elev=12.0, azim=30.0, size=(320, 320), ortho=None, lens=50):
    """A Workbench render from a camera looking at target (Blender axes), for checking the look."""
    scene = bpy.context.scene
    scene.render.engine = 'BLENDER_WORKBENCH'
    scene.display.shading.light = 'STUDIO'
    scene.display.shading.color_type = 'MATERIAL'
    scene.display.shading.show_shadows = True
    scene.display.shading.show_cavity = False
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.film_transparent = False
    scene.render.image_settings.file_format = 'PNG'
    world = scene.world or bpy.data.worlds.new("World")
    scene.world = world
    cam = scene.camera
    if cam is None:
        cam = bpy.data.objects.new("PreviewCam", bpy.data.cameras.new("PreviewCam"))
        scene.collection.objects.link(cam)
        scene.camera = cam
    if ortho:
        cam.data.type = 'ORTHO'
        cam.data.ortho_scale = ortho
    else:
        cam.data.type = 'PERSP'
        cam.data.lens = lens
    t = Vector(target)
    e, a = math.radians(elev), math.radians(azim)
    # azim 0 looks from -Y toward +Y
    offset = Vector((math.sin(a) * math.cos(e), -math.cos(a) * math.cos(e), math.sin(e))) * distance
    cam.location = t + offset
    cam.rotation_euler = (t - cam.location).to_track_quat('-Z', 'Y').to_euler()
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
