<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="conveyor" tilewidth="90" tileheight="90" tilecount="5" columns="8">
 <image source="conveyor.png" width="720" height="90"/>
 <tile id="0"><properties>
  <property name="type" value="conveyor_01_01"/>
 </properties></tile>
 <tile id="1"><properties>
  <property name="type" value="conveyor_02_01"/>
  <property name="offsetOut" value="1,0"/>
  <property name="offsetIn" value="1,0"/>
 </properties></tile>
 <tile id="2"><properties>
  <property name="type" value="conveyor_02_02"/>
  <property name="offsetOut" value="-1,0"/>
  <property name="offsetIn" value="-1,0"/>
 </properties></tile>
 <tile id="3"><properties>
  <property name="type" value="conveyor_02_03"/>
  <property name="offsetOut" value="0,1"/>
  <property name="offsetIn" value="0,1"/>
 </properties></tile>
 <tile id="4"><properties>
  <property name="type" value="conveyor_02_04"/>
  <property name="offsetOut" value="0,-1"/>
  <property name="offsetIn" value="0,-1"/>
 </properties></tile>
</tileset>
