<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="surface" tilewidth="90" tileheight="90" tilecount="12" columns="8">
 <image source="surface.png" width="720" height="180"/>
 <tile id="0"><properties>
  <property name="type" value="surface_01_01"/>
 </properties></tile>
 <tile id="1"><properties>
  <property name="type" value="surface_01_02"/>
 </properties></tile>
 <tile id="2"><properties>
  <property name="type" value="surface_01_03"/>
 </properties></tile>
 <tile id="3"><properties>
  <property name="type" value="surface_02_01"/>
 </properties></tile>
 <tile id="4"><properties>
  <property name="type" value="surface_02_02"/>
 </properties></tile>
 <tile id="5"><properties>
  <property name="type" value="surface_02_03"/>
 </properties></tile>
 <tile id="6"><properties>
  <property name="type" value="surface_03_01"/>
 </properties></tile>
 <tile id="7"><properties>
  <property name="type" value="surface_03_02"/>
 </properties></tile>
 <tile id="8"><properties>
  <property name="type" value="surface_03_03"/>
 </properties></tile>
 <tile id="9"><properties>
  <property name="type" value="surface_03_04"/>
 </properties></tile>
 <tile id="10"><properties>
  <property name="type" value="surface_03_05"/>
 </properties></tile>
 <tile id="11"><properties>
  <property name="type" value="surface_03_06"/>
 </properties></tile>
</tileset>
