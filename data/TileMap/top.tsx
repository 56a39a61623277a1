<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="top" tilewidth="90" tileheight="90" tilecount="9" columns="8">
 <image source="top.png" width="720" height="180"/>
 <tile id="0"><properties>
  <property name="type" value="top_01_01"/>
  <property name="crashCollision" value="1"/>
 </properties></tile>
 <tile id="1"><properties>
  <property name="type" value="top_01_02"/>
  <property name="crashCollision" value="1"/>
 </properties></tile>
 <tile id="2"><properties>
  <property name="type" value="top_01_03"/>
  <property name="crashCollision" value="1"/>
 </properties></tile>
 <tile id="3"><properties>
  <property name="type" value="top_02_01"/>
  <property name="crashCollision" value="1"/>
  <property name="limitCrashRule" value="1"/>
 </properties></tile>
 <tile id="4"><properties>
  <property name="type" value="top_02_02"/>
  <property name="crashCollision" value="1"/>
  <property name="limitCrashRule" value="1"/>
 </properties></tile>
 <tile id="5"><properties>
  <property name="type" value="top_02_03"/>
  <property name="crashCollision" value="1"/>
  <property name="limitCrashRule" value="1"/>
 </properties></tile>
 <tile id="6"><properties>
  <property name="type" value="top_03_01"/>
 </properties></tile>
 <tile id="7"><properties>
  <property name="type" value="top_03_02"/>
 </properties></tile>
 <tile id="8"><properties>
  <property name="type" value="top_03_03"/>
 </properties></tile>
</tileset>
